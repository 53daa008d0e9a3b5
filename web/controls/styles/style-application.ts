// Which nodes take a shared style of a kind, and what applying a style copies onto a node.
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { Stroke } from '../../model/graph/nodes/paint-types'
import { styleLinkField, type StyleKind } from '../../model/graph/nodes/shared-styles'
import { deepCopy } from '../../model/graph/copying/deep-copy'
import { defaultStroke } from '../strokes/stroke-options'

const GRID_TYPES: ReadonlySet<SceneNode['type']> = new Set(['FRAME', 'COMPONENT', 'COMPONENT_SET', 'INSTANCE'])
const TEXT_FIELDS = ['fontFamily', 'fontWeight', 'italic', 'fontSize', 'lineHeight', 'letterSpacing', 'textDecoration', 'textCase'] as const

export function takesStyle(kind: StyleKind, type: SceneNode['type']): boolean {
  if (kind === 'text') return type === 'TEXT'
  if (kind === 'grid') return GRID_TYPES.has(type)
  return type !== 'CANVAS'
}

/** Strokes from the style's solid fills, each on the target's stroke at its place (or its first, or the default). */
function strokesFromFills(style: SceneNode, target: SceneNode): readonly Stroke[] {
  const solids = style.fills.filter((fill) => fill.type === 'SOLID')
  if (solids.length === 0) return target.strokes
  return solids.map((fill, k) => ({
    ...(target.strokes[k] ?? target.strokes[0] ?? defaultStroke),
    color: { ...fill.color },
    opacity: fill.opacity,
    visible: fill.visible,
  }))
}

export function styleChanges(kind: StyleKind, styleId: string, style: SceneNode, target: SceneNode): NodeChanges {
  const link = { [styleLinkField(kind)]: styleId }
  switch (kind) {
    case 'fill':
      return { ...link, fills: deepCopy(style.fills) }
    case 'stroke':
      return { ...link, strokes: deepCopy(strokesFromFills(style, target)) }
    case 'effect':
      return { ...link, effects: deepCopy(style.effects) }
    case 'grid':
      return { ...link, layoutGrids: deepCopy(style.layoutGrids) }
    case 'text':
      return { ...link, ...deepCopy(Object.fromEntries(TEXT_FIELDS.map((field) => [field, style[field]]))) }
  }
}
