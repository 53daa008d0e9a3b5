import { expect, it } from 'vitest'
import { createInstance } from '../../graph/components/instances'
import { setOverride } from '../../graph/components/instance-overrides'
import { headlessEditor } from '../test-support'

function componentWithInstance() {
  const setup = headlessEditor()
  const component = setup.graph.createNode('COMPONENT', setup.page.id, { width: 100, height: 100 })
  const children = Array.from({ length: 10 }, (_, k) => setup.graph.createNode('RECTANGLE', component.id, { x: k }))
  const instance = createInstance(setup.graph, component.id, setup.page.id)
  if (!instance) throw new Error('no instance')
  return { ...setup, component, children, instance }
}

const nextMicrotask = () => new Promise<void>((resolve) => queueMicrotask(resolve))

it('ten changes inside a main component synchronise its instances once, in the next microtask, then lay out the document once', async () => {
  const { core, graph, children, instance, layout } = componentWithInstance()
  await nextMicrotask()
  layout.calls.length = 0
  children.forEach((child) => core.updateNodeWithUndo(child.id, { opacity: 0.5 }))
  expect(graph.getChildren(instance.id)[0]?.opacity).toBe(1)
  await nextMicrotask()
  expect(graph.getChildren(instance.id).map((child) => child.opacity)).toEqual(Array(10).fill(0.5))
  expect(layout.calls.filter((call) => call[0] === 'computeAllLayouts' && call[1] === graph.rootId)).toHaveLength(1)
})

// An instance keeps a child whose source is gone (it may carry the user's overrides) and moves it to
// the front; that happening at once shows the deletion reached the instance.
it('deleting a child of a main component reaches its instances at once, and undo puts the copy back in place', async () => {
  const { core, graph, component, children, instance } = componentWithInstance()
  await nextMicrotask()
  const doomed = children[3]!
  const snapshot = { ...graph.getNode(doomed.id)! }
  graph.deleteNode(doomed.id)
  core.undo.push({
    label: 'Delete',
    forward: () => graph.deleteNode(doomed.id),
    inverse: () => {
      graph.createNodeWithId(doomed.id, 'RECTANGLE', component.id, snapshot)
      graph.reorderChild(doomed.id, component.id, 3)
    },
  })
  const copyIndex = () => graph.getChildren(instance.id).findIndex((child) => child.componentId === doomed.id)
  expect(copyIndex()).toBe(3)
  await nextMicrotask()
  expect(copyIndex()).toBe(0)
  core.undo.undo()
  await nextMicrotask()
  expect(copyIndex()).toBe(3)
  expect(graph.getChildren(instance.id)).toHaveLength(10)
})

it('a change inside an instance synchronises nothing', async () => {
  const { core, graph, instance, layout } = componentWithInstance()
  await nextMicrotask()
  layout.calls.length = 0
  core.updateNodeWithUndo(graph.getChildren(instance.id)[0]!.id, { opacity: 0.2 })
  await nextMicrotask()
  expect(layout.calls.some((call) => call[0] === 'computeAllLayouts' && call[1] === graph.rootId)).toBe(false)
})

it.each([
  ['a bigger font', { fontSize: 24 }],
  ['a longer label', { text: 'Continue' }],
])("a self-sizing text whose text an instance overrides keeps fitting that text when its main gets %s", async (_name, change) => {
  const setup = headlessEditor()
  const { core, graph } = setup
  const component = graph.createNode('COMPONENT', setup.page.id, { width: 200, height: 50 })
  const measure = (fields: object) => core.layout.estimateTextSize({ ...graph.getNode(label.id)!, ...fields })
  const label = graph.createNode('TEXT', component.id, { text: 'OK', fontSize: 14, textAutoResize: 'WIDTH_AND_HEIGHT' })
  graph.updateNode(label.id, measure({}))
  const instance = createInstance(graph, component.id, setup.page.id)!
  const copy = graph.getChildren(instance.id)[0]!
  setOverride(instance.instanceOverrides, instance.id, copy.id, 'text', 'Buy now')
  graph.updateNode(copy.id, { text: 'Buy now', ...measure({ text: 'Buy now' }) })
  await nextMicrotask()
  core.updateNodeWithUndo(label.id, change)
  await nextMicrotask()
  const fitted = graph.getNode(copy.id)!
  expect(fitted.text).toBe('Buy now')
  expect({ width: fitted.width, height: fitted.height }).toEqual(measure({ ...change, text: 'Buy now' }))
})
