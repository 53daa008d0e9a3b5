import { afterEach, describe, expect, it, vi } from 'vitest'
import { SceneGraph } from '../../graph/tree/scene-graph'
import { FakeRendererInvalidation } from '../services/fake-renderer-invalidation'
import { testStore } from './store-test-support'

afterEach(() => vi.useRealTimers())

describe('a new store', () => {
  it('has one active pane, no preparation and the interface shown', () => {
    const { store } = testStore()
    expect(store.activePaneId).toBe('pane-1')
    expect(store.visiblePaneCount).toBe(1)
    expect(store.splitTree).toEqual({ type: 'pane', paneId: 'pane-1' })
    expect(store.state).toMatchObject({
      preparation: null,
      showUI: true,
      showRulers: true,
      showRemoteCursors: true,
      activeRibbonTab: 'panels',
      panelMode: 'design',
      autosaveEnabled: false,
    })
  })

  it('derives the selected nodes and the layer tree from the selection and the scene clock', () => {
    const { store } = testStore()
    const page = store.state.currentPageId
    const a = store.graph.createNode('RECTANGLE', page, { name: 'a' })
    const b = store.graph.createNode('RECTANGLE', page, { name: 'b' })
    store.setSelectedIds(new Set([b.id, a.id]))
    expect(store.selectedNodes.value.map((node) => node.name)).toEqual(['b', 'a'])
    expect(store.selectedNode.value).toBeUndefined()
    store.updateNode(b.id, { name: 'b2' })
    store.setSelectedIds(new Set([b.id]))
    expect(store.selectedNode.value?.name).toBe('b2')
    expect(store.layerTree.value.map((entry) => entry.node.id)).toEqual(expect.arrayContaining([a.id, b.id]))
  })
})

describe('panes', () => {
  it('a split gives an active pane on the same view with nothing selected; the fifth pane is refused', () => {
    const { store } = testStore()
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId)
    Object.assign(store.state, { zoom: 2, panX: 30, panY: 4 })
    store.setSelectedIds(new Set([node.id]))
    const pane = store.splitPane('pane-1', 'horizontal')!
    expect(pane.id).toBe('pane-2')
    expect(store.activePaneId).toBe('pane-2')
    expect(store.state).toMatchObject({ zoom: 2, panX: 30, panY: 4, currentPageId: store.panes.panes.get('pane-1')!.currentPageId })
    expect(store.state.selectedIds.size).toBe(0)
    expect(store.splitTree).toEqual({
      type: 'split',
      id: 'split-1',
      direction: 'horizontal',
      children: [{ type: 'pane', paneId: 'pane-1' }, { type: 'pane', paneId: 'pane-2' }],
      sizes: [50, 50],
    })
    expect(store.splitPane('pane-2', 'vertical')).toBeDefined()
    expect(store.splitPane('pane-1', 'vertical')).toBeDefined()
    expect(store.visiblePaneCount).toBe(4)
    expect(store.splitPane('pane-1', 'horizontal')).toBeUndefined()
  })

  it.each([
    { sizes: [1, 3], kept: [25, 75] },
    { sizes: [0, 3], kept: [50, 50] },
    { sizes: [1, 1, 2], kept: [50, 50] },
    { sizes: [Number.NaN, 2], kept: [50, 50] },
  ])('split sizes $sizes leave $kept', ({ sizes, kept }) => {
    const { store } = testStore()
    store.splitPane('pane-1', 'horizontal')
    store.setSplitSizes('split-1', sizes)
    expect((store.splitTree as { sizes: number[] }).sizes).toEqual(kept)
  })

  it('activating another pane and back restores the first pane\'s view and selection', () => {
    const { store } = testStore()
    const node = store.graph.createNode('RECTANGLE', store.state.currentPageId)
    store.setSelectedIds(new Set([node.id]))
    store.state.zoom = 3
    store.splitPane('pane-1', 'vertical')
    store.state.zoom = 0.5
    expect(store.setActivePane('pane-1')).toBe(true)
    expect(store.state.zoom).toBe(3)
    expect([...store.state.selectedIds]).toEqual([node.id])
    expect(store.getPaneRenderState('pane-2').zoom).toBe(0.5)
  })

  it('closing the active pane of two activates the other and bumps the redraw clock; the last pane stays', () => {
    const { store } = testStore()
    store.splitPane('pane-1', 'horizontal')
    const before = store.panes.panes.get('pane-1')!.renderVersion
    expect(store.closePane('pane-2')).toBe(true)
    expect(store.activePaneId).toBe('pane-1')
    expect(store.state.renderVersion).toBe(before + 1)
    expect(store.splitTree).toEqual({ type: 'pane', paneId: 'pane-1' })
    expect(store.closePane('pane-1')).toBe(false)
  })
})

describe('export', () => {
  function withNodes(...names: string[]) {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    const ids = names.map((name) => graph.createNode('FRAME', page.id, { name }).id)
    return { graph, ids, ...testStore(graph) }
  }

  it.each([
    { name: 'Logo', format: 'png', scale: 2, file: 'Logo@2x.png' },
    { name: 'Logo', format: 'png', scale: undefined, file: 'Logo@1x.png' },
    { name: 'Logo', format: 'svg', scale: undefined, file: 'Logo.svg' },
    { name: '../evil', format: 'png', scale: 2, file: '__evil@2x.png' },
    { name: '\u0001\u0002', format: 'svg', scale: undefined, file: 'export.svg' },
  ])('one node named $name as $format saves $file', async ({ name, format, scale, file }) => {
    const { store, ids, saver } = withNodes(name)
    store.setSelectedIds(new Set(ids))
    await store.exportTarget({ scope: 'selection' as const, nodeIds: ids }, format, { scale })
    expect(saver.saved.map((saved) => saved.fileName)).toEqual([file])
  })

  it('two PNG targets named Card make Card.zip with numbered entries; different names make export.zip', async () => {
    const { store, ids, saver } = withNodes('Card', 'Card', 'Icon')
    const png = (id: string) => ({ target: { scope: 'node' as const, nodeId: id }, formatId: 'png' })
    await store.exportTargets([png(ids[0]!), png(ids[1]!)])
    await store.exportTargets([png(ids[0]!), png(ids[2]!)])
    expect(saver.saved.map((file) => [file.fileName, file.label, file.extension, file.mimeType])).toEqual([
      ['Card.zip', 'ZIP', '.zip', 'application/zip'],
      ['export.zip', 'ZIP', '.zip', 'application/zip'],
    ])
    const { unzipSync } = await import('fflate')
    expect(Object.keys(unzipSync(saver.saved[0]!.data))).toEqual(['Card@1x.png', 'Card@1x (2).png'])
  })

  it('an unknown format fails by name; raster options carry the upper-case format and the scale', async () => {
    const { store, formats, ids } = withNodes('A')
    await expect(store.exportTarget({ scope: 'node', nodeId: ids[0]! }, 'bmp')).rejects.toThrow('Unknown export format: bmp')
    await store.exportSelection(3, 'png')
    expect(formats.calls[0]!.options).toEqual({ format: 'PNG', scale: 3, quality: undefined })
    expect(store.listSelectionExportFormats().map((format) => format.id)).toEqual(['png', 'svg'])
  })
})

describe('page switch through the store', () => {
  function twoPages() {
    const graph = new SceneGraph()
    const second = graph.addPage('Second')
    return { graph, second }
  }

  it('without a scene renderer it completes at once and never waits for the canvas', async () => {
    vi.useFakeTimers()
    const { graph, second } = twoPages()
    const { store, notices } = testStore(graph)
    const ends: string[] = []
    store.onPreparationEvent('preparation:finished', (result) => ends.push(result.status))
    store.onPreparationEvent('preparation:failed', (failure) => ends.push(failure.code))
    await store.switchPage(second.id)
    expect(ends).toEqual(['completed'])
    expect(store.state.currentPageId).toBe(second.id)
    expect(notices).toEqual([])
  })

  it('with a renderer that never presents it fails as render-failed after 10 s and says so', async () => {
    vi.useFakeTimers()
    const { graph, second } = twoPages()
    const { store, notices } = testStore(graph)
    store.setCanvasKit({}, new FakeRendererInvalidation())
    const failures: string[] = []
    store.onPreparationEvent('preparation:failed', (failure) => failures.push(`${failure.code} ${failure.message}`))
    const switching = expect(store.switchPage(second.id)).rejects.toThrow('The operation was timed out')
    await vi.advanceTimersByTimeAsync(10_000)
    await switching
    expect(failures).toEqual(['render-failed The operation was timed out'])
    expect(notices).toEqual(['error: Operation failed: The operation was timed out'])
  })

  it('a page chosen while a document opens does not cancel the open: it is shown once the open ends', async () => {
    const { graph, second } = twoPages()
    const { store } = testStore(graph)
    const ends: string[] = []
    store.onPreparationEvent('preparation:finished', (result) => ends.push(`${result.kind} ${result.status}`))
    const open = store.preparationController.begin({ kind: 'document-open', subject: 'a.fig' })
    const switching = store.switchPage(second.id)
    await Promise.resolve()
    expect(open.signal.aborted).toBe(false)
    expect(store.state.currentPageId).not.toBe(second.id)
    open.complete()
    await switching
    expect(ends).toEqual(['document-open completed', 'page-switch completed'])
    expect(store.state.currentPageId).toBe(second.id)
  })

  it('with a renderer that presents the new scene it completes', async () => {
    const { graph, second } = twoPages()
    const { store } = testStore(graph)
    store.setCanvasKit({}, new FakeRendererInvalidation())
    store.onPreparationEvent('preparation:updated', (state) => {
      if (state.phase === 'preparing-render') queueMicrotask(() => store.preparationController.acknowledgePresentation(store.state.sceneVersion))
    })
    await store.switchPage(second.id)
    expect(store.state.preparation).toBeNull()
  })
})

describe('reload', () => {
  it('replacing the graph drops text, pen and node editing, the entered container and overlays without committing', () => {
    const { store } = testStore()
    const node = store.graph.createNode('TEXT', store.state.currentPageId, { text: 'old' })
    Object.assign(store.state, {
      editingTextId: node.id,
      penState: { points: [] },
      penCursorX: 3,
      nodeEditState: { nodeId: node.id },
      enteredContainerId: node.id,
      marquee: { x: 0, y: 0, width: 1, height: 1 },
      rotationPreview: { nodeId: node.id, angle: 5 },
      autoLayoutHover: { nodeId: node.id, kind: 'gap', index: 0, side: null },
    })
    const next = new SceneGraph()
    store.replaceGraph(next)
    expect(store.state).toMatchObject({
      editingTextId: null,
      penState: null,
      penCursorX: null,
      nodeEditState: null,
      enteredContainerId: null,
      marquee: null,
      rotationPreview: null,
      autoLayoutHover: null,
    })
    expect(store.undo.canUndo).toBe(false)
    expect([...next.getAllNodes()].some((entry) => entry.type === 'TEXT')).toBe(false)
  })
})
