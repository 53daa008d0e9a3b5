import { describe, expect, it, vi } from 'vitest'
import { SceneGraph } from '../../graph/tree/scene-graph'
import type { FontLoader } from '../services/font-loader'
import type { EditorCore } from '../editor-core'
import { headlessEditor } from '../test-support'
import { OPERATION_TIMED_OUT, withTimeout } from './with-timeout'

/** A font loader whose loads wait until the test settles them by family. */
function heldFonts() {
  const waiting = new Map<string, (bytes: ArrayBuffer | undefined) => void>()
  const loader: FontLoader = {
    loadFont: (family, _style, _characters, signal) =>
      new Promise((resolve, reject) => {
        signal?.addEventListener('abort', () => reject(signal.reason))
        waiting.set(family, resolve)
      }),
  }
  return { loader, settle: (family: string) => waiting.get(family)?.(new ArrayBuffer(1)), waiting }
}

function threePages() {
  const graph = new SceneGraph()
  const a = graph.getPages()[0]!
  const b = graph.addPage('B')
  const c = graph.addPage('C')
  graph.createNode('TEXT', b.id, { text: 'b', fontFamily: 'Slow B' })
  graph.createNode('TEXT', c.id, { text: 'c', fontFamily: 'Quick C' })
  return { graph, a, b, c }
}

describe('page preparation', () => {
  it('switching to B and then C before B\'s fonts arrive shows C; B\'s preparation ends with null', async () => {
    const { graph, b, c } = threePages()
    const fonts = heldFonts()
    const { core } = headlessEditor({ graph, fonts: fonts.loader })
    const changes: string[] = []
    core.onEditorEvent('page:changed', (id) => changes.push(id))
    const toB = core.preparePage(b.id)
    const toC = core.switchPage(c.id)
    await vi.waitFor(() => expect(fonts.waiting.has('Quick C')).toBe(true))
    fonts.settle('Quick C')
    await toC
    fonts.settle('Slow B')
    expect(await toB).toBeNull()
    expect(core.state.currentPageId).toBe(c.id)
    expect(changes).toEqual([c.id])
  })

  it('an aborted preparation fails with the reason and leaves the page and the selection alone', async () => {
    const { graph, a, b } = threePages()
    const fonts = heldFonts()
    const { core } = headlessEditor({ graph, fonts: fonts.loader })
    const node = graph.createNode('RECTANGLE', a.id)
    core.setSelectedIds(new Set([node.id]))
    const changed = vi.fn()
    core.onEditorEvent('page:changed', changed)
    const controller = new AbortController()
    const switching = core.switchPage(b.id, { signal: controller.signal })
    await vi.waitFor(() => expect(fonts.waiting.size).toBe(1))
    controller.abort(new Error('stop'))
    await expect(switching).rejects.toThrow('stop')
    expect(changed).not.toHaveBeenCalled()
    expect(core.state.currentPageId).toBe(a.id)
    expect([...core.state.selectedIds]).toEqual([node.id])
  })

  it('a page built between other tasks is waited for: its fonts and layout see what was built, and a newer switch meanwhile wins', async () => {
    const { graph, b, c } = threePages()
    const fonts = heldFonts()
    const builds = new Map<string, () => void>()
    const { core, layout } = headlessEditor({
      graph,
      fonts: fonts.loader,
      files: {
        prepareCodec: () => Promise.resolve(),
        dispose: () => {},
        populatePages: (built, [pageId]) =>
          new Promise<boolean>((resolve) =>
            builds.set(pageId!, () => {
              built.createNode('TEXT', pageId!, { text: 'built', fontFamily: `Built ${built.getNode(pageId!)!.name}` })
              resolve(true)
            }),
          ),
      },
    })
    const toB = core.preparePage(b.id)
    const toC = core.switchPage(c.id)
    await vi.waitFor(() => expect([...builds.keys()]).toEqual([b.id, c.id]))
    expect(fonts.waiting.size).toBe(0)
    builds.get(c.id)!()
    await vi.waitFor(() => expect(fonts.waiting.has('Built C')).toBe(true))
    fonts.settle('Built C')
    fonts.settle('Quick C')
    await toC
    expect(layout.calls).toContainEqual(['computeAllLayouts', c.id])
    builds.get(b.id)!()
    expect(await toB).toBeNull()
    expect(fonts.waiting.has('Built B')).toBe(false)
    expect(core.state.currentPageId).toBe(c.id)
  })

  it('reports the phases, with font progress counted per face', async () => {
    const { graph, c } = threePages()
    const { core } = headlessEditor({ graph })
    const phases: string[] = []
    await core.switchPage(c.id, { onProgress: (p) => phases.push(`${p.phase} ${p.detail} ${p.completed ?? ''}/${p.total ?? ''}`) })
    expect(phases).toEqual(['populating-page C /', 'resolving-fonts C 0/1', 'resolving-fonts Quick C 400 1/1', 'resolving-fallbacks C 0/0', 'resolving-fallbacks C 0/0', 'layout C /'])
  })

  it('returning to a page restores its pan, zoom and colour; a page never shown opens at 0, 0 and zoom 1', async () => {
    const { graph, a, b } = threePages()
    const { core } = headlessEditor({ graph })
    Object.assign(core.state, { panX: 40, panY: -7, zoom: 2.5, pageColor: { r: 0, g: 0, b: 0, a: 1 } })
    await core.switchPage(b.id)
    expect(core.state).toMatchObject({ panX: 0, panY: 0, zoom: 1, pageColor: { r: 0.96, g: 0.96, b: 0.96, a: 1 } })
    await core.switchPage(a.id)
    expect(core.state).toMatchObject({ panX: 40, panY: -7, zoom: 2.5, pageColor: { r: 0, g: 0, b: 0, a: 1 } })
  })

  it('a graph replacement ends every preparation in flight with null', async () => {
    const { graph, b } = threePages()
    const fonts = heldFonts()
    const { core } = headlessEditor({ graph, fonts: fonts.loader })
    const toB = core.preparePage(b.id)
    await vi.waitFor(() => expect(fonts.waiting.size).toBe(1))
    core.replaceGraph(new SceneGraph())
    fonts.settle('Slow B')
    expect(await toB).toBeNull()
  })
})

describe('page operations', () => {
  it.each([
    { name: 'moving the first page to 99 puts it last among the visible', move: 0, to: 99, order: ['B', 'C', 'A'] },
    { name: 'moving the last page to 0 puts it first', move: 2, to: 0, order: ['C', 'A', 'B'] },
    { name: 'moving the first page to 1 passes the internal page', move: 0, to: 1, order: ['B', 'A', 'C'] },
  ])('$name', ({ move, to, order }) => {
    const { graph, a } = threePages()
    graph.updateNode(a.id, { name: 'A' })
    const internal = graph.addPage('Internal')
    graph.updateNode(internal.id, { internalOnly: true })
    graph.insertChildAt(internal.id, graph.rootId, 1)
    const { core } = headlessEditor({ graph })
    core.movePage(graph.getPages()[move]!.id, to)
    expect(graph.getPages().map((page) => page.name)).toEqual(order)
    expect(graph.getPages(true)).toHaveLength(4)
  })

  it.each([
    { name: 'the current middle page gives way to the page after it', current: 1, shows: 'C' },
    { name: 'the current last page gives way to the new last page', current: 2, shows: 'B' },
  ])('deleting $name', async ({ current, shows }) => {
    const { graph } = threePages()
    const { core } = headlessEditor({ graph })
    const page = graph.getPages()[current]!
    await core.switchPage(page.id)
    core.deletePage(page.id)
    await vi.waitFor(() => expect(graph.getNode(core.state.currentPageId)?.name).toBe(shows))
  })

  it.each([
    { name: 'a rename', label: 'Rename page', edit: (core: EditorCore, id: string) => core.renamePage(id, 'Renamed'), after: ['Renamed', 'B', 'C'] },
    { name: 'a move', label: 'Move page', edit: (core: EditorCore, id: string) => core.movePage(id, 2), after: ['B', 'C', 'A'] },
  ])('$name is one undo step each way', ({ label, edit, after }) => {
    const { graph, a } = threePages()
    graph.updateNode(a.id, { name: 'A' })
    const { core } = headlessEditor({ graph })
    const names = () => graph.getPages().map((page) => page.name)
    edit(core, a.id)
    expect(names()).toEqual(after)
    expect(core.undo.undo()).toBe(label)
    expect(names()).toEqual(['A', 'B', 'C'])
    core.undo.redo()
    expect(names()).toEqual(after)
  })

  it('adding a page is one undo step: undo takes it away and shows the page before, redo brings the same page back', async () => {
    const { graph, a } = threePages()
    const { core } = headlessEditor({ graph })
    await core.switchPage(a.id)
    const added = core.addPage()
    await vi.waitFor(() => expect(core.state.currentPageId).toBe(added))
    expect(graph.getPages().map((page) => page.name)).toEqual([a.name, 'B', 'C', 'Page 4'])
    expect(core.undo.undo()).toBe('Add page')
    expect(graph.getNode(added)).toBeUndefined()
    await vi.waitFor(() => expect(core.state.currentPageId).toBe(a.id))
    core.undo.redo()
    expect(graph.getPages().map((page) => page.id).at(-1)).toBe(added)
    await vi.waitFor(() => expect(core.state.currentPageId).toBe(added))
  })

  it('a rename to the same name and a move to the same place record nothing', () => {
    const { graph, a } = threePages()
    const { core } = headlessEditor({ graph })
    core.renamePage(a.id, a.name)
    core.movePage(a.id, 0)
    expect(core.undo.canUndo).toBe(false)
  })

  it('the only visible page is not deleted', () => {
    const { core, graph, page } = headlessEditor()
    core.deletePage(page.id)
    expect(graph.getPages()).toHaveLength(1)
    expect(core.undo.canUndo).toBe(false)
  })

  it('deleting a page is one undo step that gives the page back with its nodes, its place and its view', async () => {
    const { graph, a, b } = threePages()
    const { core } = headlessEditor({ graph })
    const kept = graph.getNode(b.id)!.childIds
    await core.switchPage(b.id)
    Object.assign(core.state, { panX: 12, zoom: 3 })
    await core.switchPage(a.id)
    core.deletePage(b.id)
    expect(graph.getNode(b.id)).toBeUndefined()
    expect(core.undo.undo()).toBe('Delete page')
    expect(graph.getPages().map((page) => page.id)).toEqual([a.id, b.id, graph.getPages()[2]!.id])
    expect(graph.getNode(b.id)!.childIds).toEqual(kept)
    expect(graph.getNode(kept[0]!)).toMatchObject({ type: 'TEXT', text: 'b' })
    await core.switchPage(b.id)
    expect(core.state).toMatchObject({ panX: 12, zoom: 3 })
    core.undo.redo()
    expect(graph.getNode(b.id)).toBeUndefined()
  })

  it('a new page in a document of three is named Page 4 and becomes current', async () => {
    const { graph } = threePages()
    const { core } = headlessEditor({ graph })
    const id = core.addPage()
    expect(graph.getNode(id)!.name).toBe('Page 4')
    await vi.waitFor(() => expect(core.state.currentPageId).toBe(id))
  })
})

describe('withTimeout', () => {
  it('fails an action that never settles once the time is up', async () => {
    await expect(withTimeout(() => new Promise(() => {}), 10)).rejects.toThrow(OPERATION_TIMED_OUT)
  })

  it('after the signal is aborted only the action settles the wait', async () => {
    vi.useFakeTimers()
    try {
      const controller = new AbortController()
      let finish = (_: string) => {}
      const waiting = withTimeout(() => new Promise<string>((resolve) => (finish = resolve)), 10, { signal: controller.signal })
      controller.abort()
      await vi.advanceTimersByTimeAsync(50)
      finish('done')
      await expect(waiting).resolves.toBe('done')
    } finally {
      vi.useRealTimers()
    }
  })
})
