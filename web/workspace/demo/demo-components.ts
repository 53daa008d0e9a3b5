// The demo's Components section: the button set, Tag, Avatar, Card, Input, Badge and the swatches.
import { autoLayout, type DemoBuilder } from './demo-builder'
import { border, linear, palette as c, rgb, solid } from './demo-paints'

export interface DemoComponents {
  buttonPrimary: string
  badge: string
}

function button(b: DemoBuilder, section: string, name: string, x: number, width: number, label: string, secondary: boolean): string {
  const outer = b.node('FRAME', section, name, [x, 76, width, 40], { clipsContent: false })
  const surface = b.node('FRAME', outer.id, 'Surface', [0, 0, width, 40], {
    cornerRadius: 8,
    fills: [solid(secondary ? c.white : c.blue)],
    strokes: secondary ? border(c.gray200) : [],
    ...autoLayout({ mode: 'HORIZONTAL', align: 'CENTER', cross: 'CENTER', padding: [10, 20] }),
  })
  b.text(surface.id, 'Label', label, { size: 14, weight: secondary ? 500 : 600, color: secondary ? c.black : c.white })
  return b.makeComponent(outer)
}

export function buildComponentsSection(b: DemoBuilder): DemoComponents {
  const section = b.node('SECTION', null, 'Components', [60, 60, 920, 540]).id
  const primary = button(b, section, 'Button/Primary', 32, 120, 'Get Started', false)
  const secondary = button(b, section, 'Button/Secondary', 216, 100, 'Cancel', true)
  b.withSelection([primary, secondary], () => b.store.components.createComponentSetFromComponents())
  const set = b.store.graph.getNode(primary)?.parentId
  if (set && set !== section) {
    b.update(set, { x: 32, y: 44, width: 400, height: 136, fills: [] })
    b.update(primary, { x: 40, y: 64 })
    b.update(secondary, { x: 224, y: 64 })
  }

  const tag = b.node('FRAME', section, 'Tag', [500, 72, 80, 28], {
    cornerRadius: 14,
    fills: [solid(rgb(0.93, 0.94, 1))],
    ...autoLayout({ mode: 'HORIZONTAL', align: 'CENTER', cross: 'CENTER', padding: [4, 12] }),
  })
  b.text(tag.id, 'Label', 'Design', { size: 12, weight: 500, color: c.indigo })
  b.makeComponent(tag)

  const avatar = b.node('ELLIPSE', section, 'Avatar', [640, 68, 40, 40], { fills: [linear(c.purple, c.blue)] })
  b.update(b.makeComponent(avatar), { name: 'Avatar' })

  const card = b.node('FRAME', section, 'Card', [32, 216, 280, 160], {
    cornerRadius: 12,
    fills: [solid(c.white)],
    strokes: border(c.gray200),
    ...autoLayout({ mode: 'VERTICAL', primary: 'FIXED', counter: 'FIXED', spacing: 8, padding: [20, 20] }),
  })
  b.text(card.id, 'Title', 'Analytics Overview', { size: 16, weight: 600, color: c.black, resize: 'HEIGHT', stretch: true }, { width: 240 })
  b.text(card.id, 'Description', 'Track your key metrics and performance indicators in real time.', { size: 13, weight: 400, color: c.gray500, resize: 'HEIGHT', stretch: true }, { width: 240 })
  b.node('RECTANGLE', card.id, 'Progress BG', [0, 0, 240, 8], { cornerRadius: 4, fills: [solid(c.gray100)] })
  b.node('RECTANGLE', card.id, 'Progress', [0, 0, 168, 8], { cornerRadius: 4, fills: [linear(c.blue, c.teal)] })
  b.makeComponent(card)

  const input = b.node('FRAME', section, 'Input', [344, 216, 240, 40], {
    cornerRadius: 8,
    fills: [solid(c.white)],
    strokes: border(c.gray200),
    ...autoLayout({ mode: 'HORIZONTAL', primary: 'FIXED', counter: 'HUG', align: 'MIN', cross: 'CENTER', padding: [10, 12] }),
  })
  b.text(input.id, 'Placeholder', 'Search...', { size: 14, weight: 400, color: c.gray500, resize: 'HEIGHT', stretch: true }, { width: 216 })
  b.makeComponent(input)

  const badge = b.node('FRAME', section, 'Badge', [344, 284, 48, 24], {
    cornerRadius: 12,
    fills: [solid(rgb(0.93, 1, 0.95))],
    ...autoLayout({ mode: 'HORIZONTAL', align: 'CENTER', cross: 'CENTER', spacing: 4, padding: [4, 8] }),
  })
  b.node('ELLIPSE', badge.id, 'Dot', [0, 0, 6, 6], { fills: [solid(c.green)] })
  b.text(badge.id, 'Label', 'Live', { size: 11, weight: 600, color: c.green })
  const badgeId = b.makeComponent(badge)

  const swatches: [string, keyof typeof c][] = [['Blue', 'blue'], ['Indigo', 'indigo'], ['Purple', 'purple'], ['Green', 'green'], ['Teal', 'teal'], ['Orange', 'orange'], ['Red', 'red']]
  swatches.forEach(([name, key], index) => b.node('ELLIPSE', section, name, [32 + index * 56, 460, 44, 44], { fills: [solid(c[key])] }))
  return { buttonPrimary: primary, badge: badgeId }
}
