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
  // By family, then style: asked again after every structural edit of a page, which can hold tens of
  // thousands of texts, so no key is joined per text.
  const faces = new Map<string, Map<string, FontFaceReport>>()
  const entryOf = (family: string, style: string): FontFaceReport => {
    let styles = faces.get(family)
    if (!styles) faces.set(family, (styles = new Map()))
    let entry = styles.get(style)
    if (!entry) {
      const source = manager.loadedFontSource(family, style) ?? null
      const status = source ? 'available' : manager.isLoaded(family) || manager.isStyleLoaded(DEFAULT_FONT_FAMILY, DEFAULT_FONT_STYLE) ? 'substituted' : 'unresolved'
      const substituteFamily = status !== 'substituted' ? null : manager.isLoaded(family) ? family : DEFAULT_FONT_FAMILY
      entry = { family, style, status, source, substituteFamily, nodeIds: [], nodeNames: [] }
      styles.set(style, entry)
    }
    return entry
  }
  // One walk over all the roots reads each node once (a node under two roots too), and a node's
  // faces are distinct: no face lists a node twice.
  for (const node of subtreeNodes(graph, rootIds)) {
    if (node.type !== 'TEXT') continue
    for (const face of nodeFontFaces(node)) {
      const entry = entryOf(face.family, face.style)
      entry.nodeIds.push(node.id)
      entry.nodeNames.push(node.name)
    }
  }
  const sorted = [...faces.values()].flatMap((styles) => [...styles.values()]).sort((a, b) => a.family.localeCompare(b.family) || a.style.localeCompare(b.style))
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
