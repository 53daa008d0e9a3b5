import { afterEach, describe, expect, it, vi } from 'vitest'
import { getFigCodec } from '../files/fig/fig-schema'
import { getOpenedFigBytes, registerOpenedBytes } from '../files/fig/opened-bytes'
import type { SceneNode } from '../model/graph/nodes/node-types'
import { SceneGraph } from '../model/graph/tree/scene-graph'
import { fontManager } from '../render/fonts/font-manager'
import { fontResolver } from '../render/fonts/font-resolver'
import { layoutAdapter } from '../render/layout/layout-adapter'
import { createEditorCore, createPluginFacade } from './editor-assembly'

afterEach(() => vi.restoreAllMocks())

describe('the application editor', () => {
  it('prepares the .fig codec and hands an opened graph back to .fig opening', async () => {
    expect(() => getFigCodec()).toThrow()
    const graph = new SceneGraph()
    const core = createEditorCore({ graph })
    await vi.waitFor(() => expect(() => getFigCodec()).not.toThrow())
    registerOpenedBytes(graph, () => Promise.resolve(new Uint8Array([1])))
    core.releaseGraphResources()
    expect(await getOpenedFigBytes(graph)).toBeNull()
    core.dispose()
  })

  it('lays out with the layout engine and loads faces through the font manager', async () => {
    const core = createEditorCore()
    const face = new ArrayBuffer(8)
    const loadFont = vi.spyOn(fontManager, 'loadFont').mockResolvedValue(face)
    await expect(core.context.loadFont('Inter', 'Bold', 'ab')).resolves.toBe(face)
    expect(loadFont).toHaveBeenCalledWith('Inter', 'Bold', 'ab', undefined)
    expect(loadFont.mock.contexts[0]).toBe(fontManager)
    expect(core.layout).toBe(layoutAdapter)
    core.dispose()
  })

  it('passes on the font resolver\'s notifications', () => {
    const core = createEditorCore()
    const handler = vi.fn()
    core.onEditorEvent('font:resolution-changed', handler)
    fontResolver.reset('Inter|Regular')
    expect(handler).toHaveBeenCalledWith('reset', { key: 'Inter|Regular', state: 'idle' })
    core.dispose()
  })
})

describe('the application script facade', () => {
  it('reads a page\'s kept background paints in the file\'s own form', () => {
    const facade = createPluginFacade(new SceneGraph())
    const page = facade.currentPage
    const fig = (facade.graph.getNode(page.id) as SceneNode).source.fig
    fig.rawNodeFields = { ...fig.rawNodeFields, backgroundPaints: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 0.5 }] }
    expect(page.backgrounds).toEqual([{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 0.5, visible: true, blendMode: 'NORMAL' }])
  })

  it('reports the fonts of the current page, faces that cannot be drawn as issues', () => {
    const facade = createPluginFacade(new SceneGraph())
    expect(facade.getFontStatus()).toEqual({ faithful: true, faces: [], issues: [] })
    const text = facade.createText()
    text.characters = 'Hi'
    text.fontName = { family: 'Surely Not Installed', style: 'Bold' }
    const status = facade.getFontStatus()
    expect(status.faithful).toBe(false)
    expect(status.issues.map((face) => face.family)).toContain('Surely Not Installed')
  })
})
