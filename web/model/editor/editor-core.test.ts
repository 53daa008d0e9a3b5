import { describe, expect, it, test, vi } from 'vitest'
import { SceneGraph } from '../graph/tree/scene-graph'
import { FakeFontLoader } from './services/fake-font-loader'
import { FakeRendererInvalidation } from './services/fake-renderer-invalidation'
import type { NavigationPhase } from './editor-state'
import { headlessEditor } from './test-support'

describe('clocks', () => {
  it('two renders and a repaint give render version 3 and scene version 2, each event carrying the values after it', () => {
    const { core } = headlessEditor()
    const seen: string[] = []
    core.onEditorEvent('render:requested', (v) => seen.push(`render ${v.renderVersion}/${v.sceneVersion}`))
    core.onEditorEvent('repaint:requested', (v) => seen.push(`repaint ${v.renderVersion}/${v.sceneVersion}`))
    core.requestRender()
    core.requestRender()
    core.requestRepaint()
    expect(seen).toEqual(['render 1/1', 'render 2/2', 'repaint 3/2'])
  })

  it('deleting a node with three descendants announces four deletions, descendants first, and advances the scene clock by four', () => {
    const { core, graph, page } = headlessEditor()
    const frame = graph.createNode('FRAME', page.id)
    const group = graph.createNode('GROUP', frame.id)
    const leaves = [graph.createNode('RECTANGLE', group.id), graph.createNode('ELLIPSE', frame.id)]
    const deleted: string[] = []
    core.onEditorEvent('node:deleted', (id) => deleted.push(id))
    const before = core.state.sceneVersion
    graph.deleteNode(frame.id)
    expect(deleted).toHaveLength(4)
    expect(deleted.at(-1)).toBe(frame.id)
    expect(deleted.indexOf(leaves[0]!.id)).toBeLessThan(deleted.indexOf(group.id))
    expect(core.state.sceneVersion - before).toBe(4)
  })

  it('a preview change emits no editor event and moves neither clock', () => {
    const { core, graph, page } = headlessEditor()
    const node = graph.createNode('RECTANGLE', page.id)
    const { renderVersion, sceneVersion } = core.state
    const handler = vi.fn()
    core.onEditorEvent('node:updated', handler)
    graph.updateNodePreview(node.id, { x: 40 })
    expect(handler).not.toHaveBeenCalled()
    expect(core.state).toMatchObject({ renderVersion, sceneVersion })
  })
})

describe('view state', () => {
  it('selection changes are announced only when the ordered lists differ; an empty one turns measuring off', () => {
    const { core } = headlessEditor()
    const seen: [string[], string[]][] = []
    core.onEditorEvent('selection:changed', (ids, previous) => seen.push([ids, previous]))
    core.setSelectedIds(new Set(['a', 'b']))
    core.setSelectedIds(new Set(['a', 'b']))
    core.setSelectedIds(new Set(['b', 'a']))
    core.state.measurementMode = 'deep'
    core.setSelectedIds(new Set())
    expect(seen).toEqual([
      [['a', 'b'], []],
      [['b', 'a'], ['a', 'b']],
      [[], ['b', 'a']],
    ])
    expect(core.state.measurementMode).toBe('off')
  })

  it('a tool change is announced once, and a tool other than select turns measuring off', () => {
    const { core } = headlessEditor()
    const handler = vi.fn()
    core.onEditorEvent('tool:changed', handler)
    core.setActiveTool('SELECT')
    core.state.measurementMode = 'shallow'
    core.setActiveTool('PEN')
    expect(handler.mock.calls).toEqual([['PEN', 'SELECT']])
    expect(core.state.measurementMode).toBe('off')
  })

  test.each<[NavigationPhase, number, number, number, boolean]>([
    ['pan', 100, 1, 100, true],
    ['zoom', 0, 1, 100, true],
    ['settling', 120, 1, 120, true],
    ['pan', 130, 2, 130, true],
    ['pan', 0, 2, 130, false],
    ['idle', 0, 2, 130, true],
  ])('in sequence, %s at %i gives generation %i, last input %i (announced: %s)', (phase, at, generation, lastInputAt, announced) => {
    navigation.handler.mockClear()
    navigation.core.setNavigationPhase(phase, at)
    expect(navigation.core.state.navigation).toEqual({ phase, generation, lastInputAt })
    expect(navigation.handler).toHaveBeenCalledTimes(announced ? 1 : 0)
  })
})

const navigation = (() => {
  const { core } = headlessEditor()
  const handler = vi.fn()
  core.onEditorEvent('navigation:changed', handler)
  return { core, handler }
})()

describe('replaceGraph', () => {
  it('clears the selection, then announces the graph, the page and a render, in that order', () => {
    const { core, graph, page } = headlessEditor()
    const a = graph.createNode('RECTANGLE', page.id)
    const b = graph.createNode('RECTANGLE', page.id)
    core.setSelectedIds(new Set([a.id, b.id]))
    core.state.hoveredNodeId = a.id
    const next = new SceneGraph()
    next.deleteNode(next.getPages()[0]!.id)
    const shown = next.addPage('Cover')
    const order: string[] = []
    core.onEditorEvent('selection:changed', (ids, previous) => order.push(`selection ${ids.length} from ${previous.length}`))
    core.onEditorEvent('graph:replaced', (g) => order.push(g === next ? 'graph' : 'wrong graph'))
    core.onEditorEvent('page:changed', (id, previous) => order.push(id === shown.id && previous === page.id ? 'page' : 'wrong page'))
    core.onEditorEvent('render:requested', () => order.push('render'))
    core.replaceGraph(next)
    expect(order).toEqual(['selection 0 from 2', 'graph', 'page', 'render'])
    expect(core.graph).toBe(next)
    expect(core.state).toMatchObject({ currentPageId: shown.id, hoveredNodeId: null, measurementMode: 'off' })
  })

  it('follows the new graph and no longer the old one', () => {
    const { core, graph, page } = headlessEditor()
    const next = new SceneGraph()
    core.replaceGraph(next)
    const handler = vi.fn()
    core.onEditorEvent('node:created', handler)
    graph.createNode('RECTANGLE', page.id)
    expect(handler).not.toHaveBeenCalled()
    next.createNode('RECTANGLE', next.getPages()[0]!.id)
    expect(handler).toHaveBeenCalledOnce()
  })

  it('a graph whose pages are all internal shows the root and rebuilds every renderer\'s scene', () => {
    const { core } = headlessEditor()
    const renderer = new FakeRendererInvalidation()
    core.setCanvasKit({}, renderer)
    const next = new SceneGraph()
    next.updateNode(next.getPages()[0]!.id, { internalOnly: true })
    core.replaceGraph(next)
    expect(core.state.currentPageId).toBe(next.rootId)
    expect(renderer.calls).toContainEqual(['tiledScene.invalidateStructure'])
  })
})

describe('faulty listeners', () => {
  it('a throwing editor-event handler is reported and neither the edit, the other handlers nor the history suffer', () => {
    const { core, graph, page, errors } = headlessEditor()
    const node = graph.createNode('RECTANGLE', page.id)
    core.onEditorEvent('node:updated', () => {
      throw new Error('panel bug')
    })
    const after = vi.fn()
    core.onEditorEvent('render:requested', after)
    core.updateNodeWithUndo(node.id, { opacity: 0.2 }, 'Set opacity')
    expect(graph.getNode(node.id)?.opacity).toBe(0.2)
    expect(core.undo.undoLabel).toBe('Set opacity')
    expect(after).toHaveBeenCalled()
    expect(errors.some(([message]) => String(message).includes('node:updated'))).toBe(true)
  })

  it('a renderer whose invalidation throws is reported and the other renderers are still invalidated', () => {
    const { core, graph, page, errors } = headlessEditor()
    const broken = new FakeRendererInvalidation()
    broken.invalidateNodePicture = () => {
      throw new Error('lost context')
    }
    const healthy = new FakeRendererInvalidation()
    core.setCanvasKit({}, broken)
    core.setCanvasKit({}, healthy)
    const node = graph.createNode('RECTANGLE', page.id)
    core.updateNodeWithUndo(node.id, { x: 5 })
    expect(healthy.calls).toContainEqual(['invalidateNodePicture', node.id])
    expect(core.undo.canUndo).toBe(true)
    expect(errors.length).toBeGreaterThan(0)
  })
})

it('editor operations the assistant drives never join the batch the user holds open', () => {
  const { core, graph, page } = headlessEditor()
  const drawn = graph.createNode('RECTANGLE', page.id)
  const other = graph.createNode('RECTANGLE', page.id)
  core.undo.beginBatch('Create shape')
  core.updateNodeWithUndo(drawn.id, { width: 40 }, 'Resize')
  core.undo.runAs('assistant', () => core.updateNodeWithUndo(other.id, { name: 'AI' }, 'AI: rename'))
  core.updateNodeWithUndo(drawn.id, { height: 40 }, 'Resize')
  core.undo.commitBatch()
  expect(core.undo.undoStack.map((entry) => entry.label)).toEqual(['AI: rename', 'Create shape'])
  core.undo.undo()
  expect(graph.getNode(drawn.id)).toMatchObject({ width: 100, height: 100 })
  expect(graph.getNode(other.id)?.name).toBe('AI')
})

describe('canvas renderers', () => {
  it('removing the current renderer makes the first remaining one current; removing the last leaves none', () => {
    const { core } = headlessEditor()
    const first = new FakeRendererInvalidation()
    const second = new FakeRendererInvalidation()
    core.setCanvasKit({}, first)
    core.setCanvasKit({}, second)
    expect(core.renderer).toBe(second)
    expect(core.canvasRenderers).toEqual([first, second])
    core.removeCanvasRenderer(second)
    expect(core.renderer).toBe(first)
    core.removeCanvasRenderer(first)
    expect(core.renderer).toBeNull()
    expect(core.canvasRenderers).toEqual([])
  })

  it('installs the text measurement of the renderer attached last as layout\'s measurer', () => {
    const { core, graph, page } = headlessEditor()
    const renderer = Object.assign(new FakeRendererInvalidation(), { measureTextNode: () => ({ width: 7, height: 9 }) })
    core.setCanvasKit({}, renderer)
    const text = graph.createNode('TEXT', page.id, { text: 'x' })
    expect(core.layout.getTextMeasurer()?.(text)).toEqual({ width: 7, height: 9 })
    core.setCanvasKit({}, new FakeRendererInvalidation())
    expect(core.layout.getTextMeasurer()).toBeUndefined()
  })
})

it('re-emits font resolution notifications until disposed', () => {
  let listener: ((kind: 'started' | 'settled' | 'reset', snapshot: { key: string; state: 'loading' }) => void) | null = null
  const { core } = headlessEditor({ fontResolution: { subscribe: (l) => ((listener = l), () => (listener = null)) } })
  const handler = vi.fn()
  core.onEditorEvent('font:resolution-changed', handler)
  listener!('started', { key: 'Inter|Regular', state: 'loading' })
  expect(handler).toHaveBeenCalledWith('started', { key: 'Inter|Regular', state: 'loading' })
  core.dispose()
  expect(listener).toBeNull()
})

describe('services', () => {
  it('loads the faces it is asked for through its font loader', async () => {
    const face = new ArrayBuffer(4)
    const fonts = new FakeFontLoader(new Map([['Inter|Bold', face]]))
    const { core } = headlessEditor({ fonts })
    await expect(core.context.loadFont('Inter', 'Bold', 'ab')).resolves.toBe(face)
    await expect(core.context.loadFont('Inter', 'Thin')).resolves.toBeUndefined()
    expect(fonts.requests.map((request) => request.style)).toEqual(['Bold', 'Thin'])
  })

  it('reports a codec that fails to prepare instead of throwing', async () => {
    const failure = new Error('no codec')
    const { errors } = headlessEditor({ files: { prepareCodec: () => Promise.reject(failure), dispose: () => {}, populatePages: () => false } })
    await vi.waitFor(() => expect(errors).toEqual([['Preparing the .fig codec failed:', failure]]))
  })

  it('hands the graph it holds at the time back to the file sessions', () => {
    const { core, graph, files } = headlessEditor()
    const next = new SceneGraph()
    core.replaceGraph(next)
    core.releaseGraphResources()
    expect(files.disposed).toHaveLength(1)
    expect(files.disposed[0]).toBe(next)
    expect(files.disposed[0]).not.toBe(graph)
  })
})

it('a core told to skip the graph set-up does not follow its graph until subscribed', () => {
  const { core, graph, page } = headlessEditor({ skipInitialGraphSetup: true })
  graph.createNode('RECTANGLE', page.id)
  expect(core.state.sceneVersion).toBe(0)
  core.subscribeToGraph()
  graph.createNode('RECTANGLE', page.id)
  expect(core.state.sceneVersion).toBe(1)
})
