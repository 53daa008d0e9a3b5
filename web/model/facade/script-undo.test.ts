import { expect, it } from 'vitest'
import { UndoManager } from '../editor/undo/undo-manager'
import { SceneGraph } from '../graph/tree/scene-graph'
import { PluginFacade } from './plugin-facade'
import { FakeFacadeServices } from './services/fake-facade-services'
import { runScriptWithUndo } from './script-undo'

const nodesOf = (graph: SceneGraph) => JSON.stringify([...graph.nodes.values()].sort((a, b) => a.id.localeCompare(b.id)))

function buildCard(figma: PluginFacade) {
  const card = figma.createFrame()
  card.name = 'Card'
  card.layoutMode = 'VERTICAL'
  card.itemSpacing = 8
  card.paddingTop = 16
  card.primaryAxisSizingMode = 'AUTO'
  const { hash } = figma.createImage(new Uint8Array([137, 80, 78, 71]))
  const photo = figma.createRectangle()
  photo.fills = [{ type: 'IMAGE', imageHash: hash, imageScaleMode: 'FILL', opacity: 1, visible: true }]
  card.appendChild(photo)
  const title = figma.createText()
  title.characters = 'Hello'
  title.fontName = { family: 'Inter', style: 'Bold' }
  card.appendChild(title)
  title.layoutSizingHorizontal = 'FILL'
  return { card, hash }
}

it('a card built by a script reads back through proxies and goes away in one undo step', async () => {
  const graph = new SceneGraph()
  const undo = new UndoManager()
  const existing = new PluginFacade(graph, new FakeFacadeServices()).createEllipse()
  existing.x = 10
  const before = nodesOf(graph)

  const figma = new PluginFacade(graph, new FakeFacadeServices())
  const { card, hash } = await runScriptWithUndo(graph, undo, 'AI: eval', () => {
    const built = buildCard(figma)
    existing.x = 99
    return built
  })

  const read = new PluginFacade(graph, new FakeFacadeServices()).getNodeById(card.id)!
  expect(read.toJSON()).toMatchObject({
    name: 'Card',
    layoutMode: 'VERTICAL',
    itemSpacing: 8,
    children: [
      { type: 'RECTANGLE', fills: [{ type: 'IMAGE', imageHash: hash }] },
      { type: 'TEXT', characters: 'Hello', fontFamily: 'Inter', fontWeight: 700 },
    ],
  })
  expect(read.primaryAxisSizingMode).toBe('AUTO')
  expect(read.children[1]!.layoutSizingHorizontal).toBe('FILL')
  expect(graph.images.get(hash)).toEqual(new Uint8Array([137, 80, 78, 71]))
  const after = nodesOf(graph)

  expect(undo.undoLabel).toBe('AI: eval')
  undo.undo()
  expect(nodesOf(graph)).toBe(before)
  expect(undo.canUndo).toBe(false)
  undo.redo()
  expect(nodesOf(graph)).toBe(after)
})

it('a script that fails part-way keeps its changes, undoable in one step, and passes its error on', async () => {
  const graph = new SceneGraph()
  const undo = new UndoManager()
  const before = nodesOf(graph)
  const figma = new PluginFacade(graph, new FakeFacadeServices())
  const run = runScriptWithUndo(graph, undo, 'AI: eval', () => {
    const group = figma.group([figma.createRectangle(), figma.createEllipse()], figma.currentPage)
    group.name = 'Pair'
    figma.union([group], figma.currentPage)
  })
  await expect(run).rejects.toThrow('Need at least 2 nodes for boolean operation')
  expect(figma.currentPage.findOne((node) => node.name === 'Pair')).not.toBeNull()
  undo.undo()
  expect(nodesOf(graph)).toBe(before)
})

it('undo puts back nodes a script moved out of a node it then removed', async () => {
  const graph = new SceneGraph()
  const undo = new UndoManager()
  const figma = new PluginFacade(graph, new FakeFacadeServices())
  const frame = figma.createFrame()
  frame.x = 50
  const child = figma.createRectangle()
  frame.appendChild(child)
  const before = nodesOf(graph)
  await runScriptWithUndo(graph, undo, 'AI: eval', () => figma.ungroup(frame))
  expect(frame.removed).toBe(true)
  undo.undo()
  expect(nodesOf(graph)).toBe(before)
  expect(child.parent).toBe(frame)
})

it('a script run stays out of a batch the user holds open', async () => {
  const graph = new SceneGraph()
  const undo = new UndoManager()
  const figma = new PluginFacade(graph, new FakeFacadeServices())
  undo.beginBatch('Drag', undefined, 'user')
  await runScriptWithUndo(graph, undo, 'AI: eval', () => figma.createStar())
  expect(undo.currentBatch?.entries).toEqual([])
  expect(undo.undoLabel).toBe('AI: eval')
})
