import type { ExportTarget } from '../../graph/extraction/extraction-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'

const RASTER_FORMATS = new Set(['png', 'jpg', 'webp'])

export function isRasterFormat(formatId: string): boolean {
  return RASTER_FORMATS.has(formatId)
}

/**
 * A name safe as a file name: no control characters, no path separators, no dot runs, no leading
 * dots or blanks; "export" when nothing is left.
 */
export function sanitizeExportName(name: string): string {
  const cleaned = [...name]
    .filter((character) => {
      const code = character.codePointAt(0) ?? 0
      return code >= 32 && code !== 127
    })
    .join('')
    .replace(/[/\\]+/g, '_')
    .replace(/\.{2,}/g, '_')
    .replace(/^[.\s]+/, '')
    .trim()
  return cleaned || 'export'
}

/** The target's own name before sanitising: a node's or page's name, "Export" or "Page" when unknown. */
export function exportBaseName(graph: SceneGraph, target: ExportTarget): string {
  if (target.scope === 'node') return graph.getNode(target.nodeId)?.name ?? 'Export'
  if (target.scope === 'selection' && target.nodeIds.length === 1) return graph.getNode(target.nodeIds[0] as string)?.name ?? 'Export'
  if (target.scope === 'page') return graph.getNode(target.pageId)?.name ?? 'Page'
  return 'Export'
}

/** Raster files carry their scale: Logo@2x.png; other formats only their extension. */
export function exportFileName(base: string, formatId: string, extension: string, scale: number | undefined): string {
  const dotted = extension.startsWith('.') ? extension : `.${extension}`
  return isRasterFormat(formatId) ? `${base}@${scale ?? 1}x${dotted}` : `${base}${dotted}`
}

/** The name, or the name with " (n)" before its last dot, for the first n from 2 not yet used. */
export function uniqueName(name: string, used: Set<string>): string {
  let candidate = name
  const dot = name.lastIndexOf('.')
  const stem = dot >= 0 ? name.slice(0, dot) : name
  const tail = dot >= 0 ? name.slice(dot) : ''
  for (let n = 2; used.has(candidate); n++) candidate = `${stem} (${n})${tail}`
  used.add(candidate)
  return candidate
}
