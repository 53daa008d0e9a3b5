import { afterEach, expect, it, vi } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { renderRegion } from '../export/raster-export'
import { fontManager } from '../fonts/font-manager'
import { readBundledFontFromDisk } from '../fonts/node-bundled-fonts'
import { withHeadlessRenderer } from '../headless/headless-render'
import { solid } from '../test-support/paints'

afterEach(() => vi.restoreAllMocks())

it('a text is shaped once for frame after frame (its glyph check aside); an edit of it, or of its colour, shapes and draws it anew', async () => {
  fontManager.setBundledFontReader(readBundledFontFromDisk)
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const text = graph.createNode('TEXT', page, { text: 'Wide', fontSize: 24, width: 80, height: 30, fills: [solid(0, 0, 0)] })
  await withHeadlessRenderer(graph, page, [text.id], (renderer) => {
    const shapes = vi.spyOn(renderer.ck.ParagraphBuilder, 'MakeFromFontCollection')
    const draw = () => renderRegion(renderer.ck, renderer, graph, page, { x: 0, y: 0, width: 100, height: 40 }, 100, 40)
    const first = draw()
    shapes.mockClear()
    expect(draw()).toEqual(first)
    expect(shapes).not.toHaveBeenCalled()

    // Edits reach the renderer as they do from the editor's graph subscription.
    graph.updateNode(text.id, { text: 'Narrow text' })
    renderer.invalidateNodePicture(text.id)
    const edited = draw()
    expect(shapes).toHaveBeenCalled()
    expect(edited).not.toEqual(first)

    // A colour resolved when drawn (a variable's, say) is no edit of the node: the shaped colour tells.
    shapes.mockClear()
    text.fills = [solid(1, 0, 0)]
    const red = draw()
    expect(shapes).toHaveBeenCalled()
    expect(red).not.toEqual(edited)
  })
})
