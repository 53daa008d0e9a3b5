// Page backgrounds as a file keeps them, read as fills.
import type { Color } from '../graph/nodes/basic-types'
import { DEFAULT_PAGE_COLOR } from '../graph/nodes/editor-constants'
import type { SceneNode } from '../graph/nodes/node-types'
import type { Fill } from '../graph/nodes/paint-types'
import { notSupportedYet } from './errors'
import type { FacadeServices } from './services/facade-services'

function isColor(value: unknown): value is Color {
  if (typeof value !== 'object' || value === null) return false
  const c = value as Record<string, unknown>
  return ['r', 'g', 'b', 'a'].every((key) => typeof c[key] === 'number')
}

export function readBackgrounds(node: SceneNode, services: FacadeServices): readonly Fill[] {
  const kept = node.source.fig.rawNodeFields
  if (Array.isArray(kept.backgroundPaints)) return Object.freeze(services.readFilePaints(kept.backgroundPaints))
  const color = isColor(kept.backgroundColor) ? { ...kept.backgroundColor } : { ...DEFAULT_PAGE_COLOR }
  return Object.freeze([{ type: 'SOLID', color, opacity: 1, visible: true, blendMode: 'NORMAL' }])
}

/** Checks a background write; storing it in the file's own form arrives with the file writer's paint export. */
export function checkBackgroundsWrite(node: SceneNode, paints: unknown): never {
  if (node.type !== 'CANVAS') throw new Error('backgrounds is only supported on pages')
  if (!Array.isArray(paints) || paints.length > 1 || paints.some((paint) => (paint as { type?: unknown } | null)?.type !== 'SOLID')) {
    throw new Error('Page backgrounds currently support at most one solid paint')
  }
  throw notSupportedYet('Writing backgrounds')
}
