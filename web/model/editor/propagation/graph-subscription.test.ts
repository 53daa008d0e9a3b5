import { expect, test } from 'vitest'
import type { NodeChanges } from '../../graph/nodes/node-types'
import { FakeRendererInvalidation, type InvalidationCall } from '../services/fake-renderer-invalidation'
import { headlessEditor } from '../test-support'

function withRenderer() {
  const setup = headlessEditor()
  const renderer = new FakeRendererInvalidation()
  setup.core.setCanvasKit({}, renderer)
  const node = setup.graph.createNode('VECTOR', setup.page.id)
  renderer.reset()
  return { ...setup, renderer, node }
}

test.each<[string, 'preview' | 'committed', NodeChanges, InvalidationCall[]]>([
  ['a moved preview keeps the picture', 'preview', { x: 40, y: 3 }, [['nodePreviewed', 'N'], ['tiledScene.invalidateNode', 'N']]],
  ['an opacity preview drops it', 'preview', { opacity: 0.5 }, [['invalidateNodePicture', 'N'], ['tiledScene.invalidateNode', 'N']]],
  ['a committed move drops it', 'committed', { x: 40 }, [['invalidateNodePicture', 'N'], ['tiledScene.invalidateNode', 'N']]],
  ['fills invalidate only the node', 'committed', { fills: [] }, [['invalidateNodePicture', 'N'], ['tiledScene.invalidateNode', 'N']]],
  ['visibility rebuilds the structure', 'committed', { visible: false }, [['invalidateNodePicture', 'N'], ['tiledScene.invalidateStructure']]],
  ['a masking preview rebuilds the structure', 'preview', { isMask: true }, [['invalidateNodePicture', 'N'], ['tiledScene.invalidateStructure']]],
  [
    'geometry drops the vector path',
    'committed',
    { fillGeometry: [] },
    [['invalidateVectorPath', 'N'], ['invalidateNodePicture', 'N'], ['tiledScene.invalidateNode', 'N']],
  ],
])('%s (%s)', (_name, kind, changes, expected) => {
  const { core, graph, renderer, node } = withRenderer()
  const updated: string[] = []
  core.onEditorEvent('node:updated', (id) => updated.push(id))
  const { sceneVersion } = core.state
  if (kind === 'preview') graph.updateNodePreview(node.id, changes)
  else graph.updateNode(node.id, changes)
  const calls = renderer.calls.map((call) => call.map((part) => (part === node.id ? 'N' : part)))
  expect(calls).toEqual(expected)
  expect(updated).toEqual(kind === 'preview' ? [] : [node.id])
  expect(core.state.sceneVersion - sceneVersion).toBe(kind === 'preview' ? 0 : 1)
})

test('structural events are announced before the caches are dropped', () => {
  const { core, graph, page, renderer } = withRenderer()
  const order: string[] = []
  core.onEditorEvent('node:created', () => order.push(`event after ${renderer.calls.length} invalidations`))
  graph.createNode('RECTANGLE', page.id)
  expect(order).toEqual(['event after 0 invalidations'])
  expect(renderer.calls.map((call) => call[0])).toEqual(['invalidateNodePicture', 'tiledScene.invalidateStructure'])
})

// A page's top-level children are recorded one by one: a structural change records again the node's
// and the frames it left or joined, never the page, whose children are drawn from their own pictures.
test.each<[string, (graph: ReturnType<typeof withRenderer>['graph'], ids: { node: string; from: string; to: string; page: string }) => void, string[]]>([
  ['a node moved to another frame', (graph, { node, to }) => graph.reparentNode(node, to), ['N', 'FROM', 'TO']],
  ['a node deleted', (graph, { node }) => graph.deleteNode(node), ['N', 'FROM']],
  ['a node made in a frame', (graph, { from }) => graph.createNode('RECTANGLE', from, { name: 'made' }), ['MADE', 'FROM']],
  ['a node moved to the page', (graph, { node, page }) => graph.reparentNode(node, page), ['N', 'FROM']],
])('%s records again the node and the frames it left or joined', (_name, change, expected) => {
  const { graph, page, renderer } = withRenderer()
  const from = graph.createNode('FRAME', page.id).id
  const to = graph.createNode('FRAME', page.id).id
  const node = graph.createNode('RECTANGLE', from).id
  renderer.reset()
  change(graph, { node, from, to, page: page.id })
  const names: Record<string, string> = { [node]: 'N', [from]: 'FROM', [to]: 'TO', [page.id]: 'PAGE' }
  const made = graph.getChildren(from).find((child) => child.name === 'made')
  if (made) names[made.id] = 'MADE'
  const invalidated = renderer.calls.filter((call) => call[0] === 'invalidateNodePicture').map((call) => names[call[1]!] ?? call[1])
  expect(invalidated).toEqual(expected)
})
