import { expect, test } from 'vitest'
import { decodeFigKiwi } from './decode-fig-kiwi'
import { buildGraphFromNodeChanges } from './import/build-graph'
import { clipboardBuffer, fixture, fixtureNames, hasFixtures } from './test-support'

test.skipIf(!hasFixtures).each(fixtureNames('clipboard', '.html'))('%s decodes like a file', (name) => {
  const html = new TextDecoder().decode(fixture(`clipboard/${name}`))
  const { nodeChanges } = decodeFigKiwi(clipboardBuffer(html)!)
  const types = nodeChanges.map((change) => change.type)
  expect(types[0]).toBe('DOCUMENT')
  expect(types).toContain('CANVAS')
  expect(nodeChanges.length).toBeGreaterThan(2)
})

test.skipIf(!hasFixtures)('a copied instance with overrides imports linked to its component', () => {
  const html = new TextDecoder().decode(fixture('clipboard/component-component-instance-blue-with-overrides.clipboard.html'))
  const { nodeChanges, blobs } = decodeFigKiwi(clipboardBuffer(html)!)
  const graph = buildGraphFromNodeChanges(nodeChanges, blobs, [])
  const instance = [...graph.getAllNodes()].find((node) => node.type === 'INSTANCE')!
  const component = graph.getNode(instance.componentId!)
  expect(component).toMatchObject({ type: 'COMPONENT', name: 'blue' })
  expect(graph.instanceIndex.get(component!.id)?.has(instance.id)).toBe(true)
  expect(instance.fills[0]).toMatchObject({ color: { r: 0, g: 0, b: 1, a: 1 }, opacity: 0.5 })
})
