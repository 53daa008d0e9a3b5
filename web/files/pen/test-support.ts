// A small .pen board holding every kind of thing the reader handles: themes, variables, a reusable
// card with an instance and an override, a prompt node, and two nodes sharing one id.
export const BOARD = {
  themes: { mode: ['Light', 'Dark'] },
  variables: {
    '--brand': { type: 'color', value: [{ value: '#ff0000' }, { value: '#0000ff', theme: { mode: 'Dark' } }] },
    '--gap': { type: 'number', value: 12 },
  },
  children: [
    {
      id: 'board',
      type: 'frame',
      name: 'Landing',
      width: 800,
      height: 600,
      children: [
        {
          id: 'card',
          type: 'frame',
          reusable: true,
          name: 'Card',
          width: 200,
          height: 120,
          layout: 'vertical',
          gap: '$--gap',
          fill: '$--brand',
          children: [{ id: 'title', type: 'text', name: 'Title', content: 'Title', fontSize: 16 }],
        },
        { id: 'dark', type: 'frame', theme: { mode: 'Dark' }, x: 300, children: [{ id: 'card-1', type: 'ref', ref: 'card', descendants: { title: { content: 'Pricing' } } }] },
        { id: 'ask', type: 'prompt', content: 'make it pop', children: [{ id: 'hidden', type: 'rectangle' }] },
        { id: 'twin', type: 'rectangle', name: 'First twin' },
        { id: 'twin', type: 'ellipse', name: 'Second twin' },
      ],
    },
  ],
}
