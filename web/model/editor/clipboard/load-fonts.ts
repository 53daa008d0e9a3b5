// Fonts of inserted text: loaded together, with the fallbacks its scripts need; until then the nodes
// are held from drawing with substitute faces.
import type { FontFaceKey } from '../services/page-fonts'
import { runSteps } from '../pages/run-in-slices'
import type { ClipboardContext, ClipboardServices } from './clipboard-context'

export function createFontLoading(ctx: ClipboardContext, services: ClipboardServices) {
  return {
    /** Answers the faces that could not be loaded. */
    async loadFontsForNodes(ids: readonly string[]): Promise<FontFaceKey[]> {
      const { pageFonts } = services
      pageFonts.holdNodes(ids)
      try {
        const scan = runSteps(pageFonts.scanTextSteps(ctx.graph, ids))
        const loaded = await Promise.all(scan.faces.map((face) => ctx.loadFont(face.family, face.style, scan.characters)))
        const missing = scan.faces.filter((_, k) => !loaded[k])
        const scripts = pageFonts.fallbackScripts(ctx.graph, scan)
        const fallbacks = await pageFonts.ensureFallbacks(scripts, scan.characters)
        if (missing.length === 0 && scripts.every((script) => (fallbacks.get(script)?.length ?? 0) > 0)) {
          for (const id of scan.textNodeIds) if (ctx.graph.getNode(id)?.textPicture) ctx.graph.updateNode(id, { textPicture: null })
        }
        ctx.layout.computeAllLayouts(ctx.graph, ctx.state.currentPageId)
        return missing
      } finally {
        pageFonts.releaseNodes(ids)
        ctx.getRenderer()?.invalidateAllPictures()
        ctx.requestRender()
      }
    },
  }
}
