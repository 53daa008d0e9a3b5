import type { NodeChange } from '../kiwi-records'
import { resolveReference } from './asset-refs'

const TEXT_STYLE_FIELDS = ['fontSize', 'fontName', 'lineHeight', 'letterSpacing', 'textCase']

/** Whether a change names a shared style, which opening lays into it. */
export function namesSharedStyle(change: NodeChange): boolean {
  return (
    change.styleIdForFill !== undefined ||
    change.styleIdForStrokeFill !== undefined ||
    change.styleIdForEffect !== undefined ||
    change.styleIdForGrid !== undefined ||
    change.styleIdForText !== undefined
  )
}

/**
 * Copies what a change's shared-style references name into the change itself, so that the style's
 * paints, effects, grids and text settings show on the node.
 */
export function applySharedStyles(change: NodeChange, changeMap: Map<string, NodeChange>, refs: Map<string, string>) {
  // Most changes name no style: this runs for every change of a document.
  if (!namesSharedStyle(change)) return
  const style = (field: string) => {
    const guid = resolveReference(change[field], refs)
    return guid ? changeMap.get(guid) : undefined
  }
  const fill = style('styleIdForFill')
  if (fill?.styleType === 'FILL' && fill.fillPaints !== undefined) change.fillPaints = fill.fillPaints
  const stroke = style('styleIdForStrokeFill')
  if (stroke?.styleType === 'FILL' && stroke.fillPaints !== undefined) change.strokePaints = stroke.fillPaints
  const effect = style('styleIdForEffect')
  if (effect?.styleType === 'EFFECT' && effect.effects !== undefined) change.effects = effect.effects
  const grid = style('styleIdForGrid')
  if (grid?.styleType === 'GRID' && grid.layoutGrids !== undefined) change.layoutGrids = grid.layoutGrids
  const textStyle = style('styleIdForText')
  if (textStyle?.type === 'TEXT' && textStyle.styleType === 'TEXT') {
    for (const field of TEXT_STYLE_FIELDS) if (textStyle[field] !== undefined) change[field] = textStyle[field]
    change.textDecoration = textStyle.textDecoration
  }
}
