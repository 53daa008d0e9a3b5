// Getting a graph ready for an export: the renderer's text measurer in the layout slot, the fonts its text
// needs loaded and settled, and its auto layout run.
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { faceDemand } from '../fonts/font-demands'
import { fontResolver } from '../fonts/font-resolver'
import { scriptsNeedingFallback } from '../fonts/fallback-needs'
import { collectFontKeys, collectTextScan } from '../fonts/text-scan'
import { computeAllLayouts } from '../layout/compute-layout'
import { getTextMeasurer, setTextMeasurer } from '../layout/text-measurer-slot'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import type { TextMeasurer } from '../../model/editor/services/text-measurer'

// Exports may overlap while they wait for fonts: the first one in keeps the measurer that was installed before,
// and the last one out puts it back, whatever order they finish in.
let holders = 0
let saved: TextMeasurer | undefined

function holdMeasurer(measurer: TextMeasurer): () => void {
  if (holders === 0) saved = getTextMeasurer()
  holders++
  setTextMeasurer(measurer)
  let released = false
  return () => {
    if (released) return
    released = true
    holders--
    if (holders === 0) {
      setTextMeasurer(saved)
      saved = undefined
    }
  }
}

/** Prepares the page for drawing the nodes (the whole page when none are given); answers the restore function. */
export async function prepareForExport(renderer: CanvasRenderer, graph: SceneGraph, pageId: string, nodeIds: readonly string[]): Promise<() => void> {
  const release = holdMeasurer(renderer.measureTextNode)
  try {
    const roots = nodeIds.length > 0 ? [...nodeIds] : [pageId]
    const manager = renderer.fontManager
    const faces = collectFontKeys(graph, roots)
    await Promise.all(faces.map(([family, style]) => (manager.isStyleLoaded(family, style) ? undefined : fontResolver.demand(faceDemand(family, style)))))
    const scan = collectTextScan(graph, roots)
    const scripts = scriptsNeedingFallback(scan, {}, manager)
    if (scripts.length > 0) await manager.ensureFallbackPack(scripts, scan.characters)
    renderer.syncFontGeneration()
    computeAllLayouts(graph, pageId)
    return release
  } catch (error) {
    release()
    throw error
  }
}
