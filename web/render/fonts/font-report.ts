// Which faces a selection uses and whether each is available, substituted or unresolved.
import type { FontFaceStatus, FontStatus } from '../../model/facade/services/facade-services'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { fontManager, type FontManager, type FontSource } from './font-manager'
import { scriptsNeedingFallback } from './fallback-needs'
import { DEFAULT_FONT_STYLE } from './style-names'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import { subtreeNodes } from '../../model/graph/tree/subtree-nodes'
import { collectTextScan, nodeFontFaces } from './text-scan'

export interface FontFaceReport extends FontFaceStatus {
  source: FontSource | null
}

export interface FontReport extends FontStatus {
  faces: FontFaceReport[]
  issues: FontFaceReport[]
}

export function fontReport(graph: SceneGraph, rootIds: readonly string[], manager: FontManager = fontManager): FontReport {
  const faces = new Map<string, FontFaceReport>()
  // Node ids per face as a set beside the list: a page can hold thousands of texts in one face.
  const counted = new Map<FontFaceReport, Set<string>>()
  for (const rootId of rootIds) {
    // Asked again after every edit of the page: the walk lists nodes alone and reads only texts.
    for (const node of subtreeNodes(graph, [rootId])) {
      if (node.type !== 'TEXT') continue
      for (const face of nodeFontFaces(node)) {
        const key = `${face.family}|${face.style}`
        let entry = faces.get(key)
        if (!entry) {
          const source = manager.loadedFontSource(face.family, face.style) ?? null
          const status = source ? 'available' : manager.isLoaded(face.family) || manager.isStyleLoaded(DEFAULT_FONT_FAMILY, DEFAULT_FONT_STYLE) ? 'substituted' : 'unresolved'
          const substituteFamily = status !== 'substituted' ? null : manager.isLoaded(face.family) ? face.family : DEFAULT_FONT_FAMILY
          entry = { ...face, status, source, substituteFamily, nodeIds: [], nodeNames: [] }
          faces.set(key, entry)
          counted.set(entry, new Set())
        }
        const ids = counted.get(entry)!
        if (!ids.has(node.id)) {
          ids.add(node.id)
          entry.nodeIds.push(node.id)
          entry.nodeNames.push(node.name)
        }
      }
    }
  }
  const sorted = [...faces.values()].sort((a, b) => a.family.localeCompare(b.family) || a.style.localeCompare(b.style))
  const issues = sorted.filter((face) => face.status !== 'available')
  return { faithful: issues.length === 0, faces: sorted, issues }
}

export async function prepareFontsForNodes(graph: SceneGraph, rootIds: readonly string[], manager: FontManager = fontManager): Promise<FontReport> {
  const scan = collectTextScan(graph, rootIds)
  const faces = new Map(scan.nodes.flatMap(nodeFontFaces).map((face) => [`${face.family}|${face.style}`, face]))
  await Promise.all([...faces.values()].map((face) => manager.loadFont(face.family, face.style, scan.characters)))
  const scripts = scriptsNeedingFallback(scan, {}, manager)
  if (scripts.length) await manager.ensureFallbackPack(scripts, scan.characters)
  return fontReport(graph, rootIds, manager)
}
