// Page preparation's view of font management: which faces and characters a page's text needs, holding
// its nodes back while they load, and the fallback families of scripts the faces lack.
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { PageFonts, PageTextScan } from '../../model/editor/services/page-fonts'
import { scriptsNeedingFallback } from './fallback-needs'
import type { FontManager } from './font-manager'
import type { FallbackScript } from './scripts'
import { collectPageTextSteps } from './text-scan'

export function createPageFonts(manager: FontManager): PageFonts {
  return {
    *scanTextSteps(graph: SceneGraph, rootIds: readonly string[]): Generator<void, PageTextScan, void> {
      const { faces, characters, textNodes } = yield* collectPageTextSteps(graph, rootIds)
      return { faces, characters, textNodeIds: textNodes.map((node) => node.id) }
    },
    holdNodes: (ids) => manager.blockNodesUntilFontsResolve(ids),
    releaseNodes: (ids) => manager.unblockNodes(ids),
    fallbackScripts(graph: SceneGraph, scan: PageTextScan): string[] {
      const nodes = scan.textNodeIds.flatMap((id) => graph.getNode(id) ?? [])
      return scriptsNeedingFallback({ characters: scan.characters, nodes, scripts: [] }, {}, manager)
    },
    ensureFallbacks: (scripts, characters, signal) => manager.ensureFallbackPack(scripts as FallbackScript[], characters, signal),
  }
}
