// Why a node cannot be written as an editable PowerPoint shape or text, checked in a fixed order; the first
// reason found sends the node to a raster image.
import type { SceneNode, SceneNodeType } from '../../../model/graph/nodes/node-types'
import type { Effect } from '../../../model/graph/nodes/paint-types'
import { absoluteTransform } from '../../../model/graph/tree/transform'
import { invert, mapPoint, multiply } from '../../../model/graph/geometry/matrix'
import { GEOMETRY_TOLERANCE, slideTransform, type SlideSpace } from './pptx-units'

export const NATIVE_SHAPE_TYPES: ReadonlySet<SceneNodeType> = new Set(['FRAME', 'RECTANGLE', 'ROUNDED_RECTANGLE', 'ELLIPSE', 'LINE'])
export const CONTAINER_TYPES: ReadonlySet<SceneNodeType> = new Set(['FRAME', 'GROUP', 'SECTION'])
const CLIP_TOLERANCE = 0.5

const visibleShadows = (node: SceneNode) => node.effects.filter((effect) => effect.visible && (effect.type === 'DROP_SHADOW' || effect.type === 'INNER_SHADOW'))
const children = (space: SlideSpace, node: SceneNode) => node.childIds.map((id) => space.graph.getNode(id)).filter((child): child is SceneNode => !!child)

/** A sharp drop shadow drawn as an offset or grown copy of the shape rather than as a PowerPoint shadow. */
export function isSpreadShadow(effect: Effect): boolean {
  return effect.type === 'DROP_SHADOW' && effect.radius <= 1 && (Math.abs(effect.offset.x) >= 0.5 || Math.abs(effect.offset.y) >= 0.5 || effect.spread > 0)
}

export function firstShadow(node: SceneNode): Effect | undefined {
  return visibleShadows(node)[0]
}

/** Whether some visible descendant reaches out of the clipping frame by more than half a pixel. */
export function hasClippedContent(space: SlideSpace, frame: SceneNode): boolean {
  if (!frame.clipsContent || !CONTAINER_TYPES.has(frame.type)) return false
  const toFrame = invert(absoluteTransform(frame, space.graph))
  if (!toFrame) return false
  const outside = (node: SceneNode): boolean => {
    const m = multiply(toFrame, absoluteTransform(node, space.graph))
    const corners = [
      { x: 0, y: 0 },
      { x: node.width, y: 0 },
      { x: node.width, y: node.height },
      { x: 0, y: node.height },
    ].map((corner) => mapPoint(m, corner))
    const out = corners.some((p) => p.x < -CLIP_TOLERANCE || p.x > frame.width + CLIP_TOLERANCE || p.y < -CLIP_TOLERANCE || p.y > frame.height + CLIP_TOLERANCE)
    return out || children(space, node).some((child) => child.visible && outside(child))
  }
  return children(space, frame).some((child) => child.visible && outside(child))
}

/** The reasons shared by nodes and frame backgrounds, from the blend mode to the strokes. */
function appearanceReason(node: SceneNode): string | null {
  if (node.blendMode !== 'NORMAL' && node.blendMode !== 'PASS_THROUGH') return 'blend mode'
  if (node.effects.some((effect) => effect.visible && effect.type !== 'DROP_SHADOW' && effect.type !== 'INNER_SHADOW')) return 'blur effect'
  const shadows = visibleShadows(node)
  if (shadows.length > 1) return 'multiple shadows'
  if (shadows.some((shadow) => shadow.spread !== 0 && !isSpreadShadow(shadow))) return 'shadow spread'
  const corners = [node.topLeftRadius, node.topRightRadius, node.bottomRightRadius, node.bottomLeftRadius]
  if (node.independentCorners && Math.max(...corners) - Math.min(...corners) > GEOMETRY_TOLERANCE) return 'asymmetric corners'
  if (node.strokes.filter((stroke) => stroke.visible).length > 1) return 'multiple strokes'
  return null
}

const visibleFills = (node: SceneNode) => node.fills.filter((fill) => fill.visible)

function textReason(node: SceneNode): string | null {
  const fills = visibleFills(node)
  if (fills.length > 1) return 'multiple text fills'
  if (fills[0] && fills[0].type !== 'SOLID') return 'non-solid text fill'
  if (node.strokes.some((stroke) => stroke.visible)) return 'text stroke'
  const runFills = node.styleRuns.map((run) => (run.style.fills ?? []).filter((fill) => fill.visible))
  if (runFills.some((list) => list.length > 1 || (list[0] && list[0].type !== 'SOLID'))) return 'unsupported text run fill'
  return null
}

export function fallbackReason(space: SlideSpace, node: SceneNode): string | null {
  if (!slideTransform(space, node)) return 'unsupported transform'
  const appearance = appearanceReason(node)
  if (appearance) return appearance
  const kids = children(space, node)
  if (kids.some((child) => child.visible && child.isMask)) return 'contains mask'
  if (hasClippedContent(space, node)) return 'clipped content'
  const shown = kids.filter((child) => child.visible)
  if (CONTAINER_TYPES.has(node.type) && shown.length > 0 && shown.every((child) => child.type === 'VECTOR')) return 'vector graphics'
  if (node.type === 'TEXT') return textReason(node)
  if (NATIVE_SHAPE_TYPES.has(node.type) || CONTAINER_TYPES.has(node.type)) {
    const fills = visibleFills(node)
    if (fills.some((fill) => fill.type.startsWith('GRADIENT_'))) return 'gradient fill'
    if (fills.length > 1) return 'multiple fills'
    if (fills.some((fill) => fill.type === 'IMAGE') && node.childIds.length > 0) return 'image background container'
    return null
  }
  return `node type ${node.type}`
}

export function frameBackgroundReason(node: SceneNode): string | null {
  const appearance = appearanceReason(node)
  if (appearance) return appearance
  const fills = visibleFills(node)
  if (fills.length > 1) return 'multiple fills'
  if (fills[0] && fills[0].type !== 'SOLID') return 'non-solid frame background'
  return null
}
