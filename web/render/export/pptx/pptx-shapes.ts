// Editable PowerPoint shapes of rectangles, frames, ellipses and lines, with their shadow: a soft one as a
// PowerPoint shadow, a sharp offset or spread one as a shape of its own beneath.
import type PptxGenJS from 'pptxgenjs'
import { mapPoint } from '../../../model/graph/geometry/matrix'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import { firstShadow, isSpreadShadow } from './pptx-reasons'
import type { SlideContext } from './pptx-slide'
import { hexColor, inches, placement, points, slideTransform, transparency, type Placement, type SlideSpace } from './pptx-units'

const MAX_SHADOW_BLUR_PT = 100
const MAX_SHADOW_OFFSET_PT = 200

/** The node's first shadow in PowerPoint's terms; blur and offset become points before the library's limits apply. */
export function shadowOf(space: SlideSpace, node: SceneNode, opacity: number): PptxGenJS.ShadowProps | undefined {
  const shadow = firstShadow(node)
  if (!shadow || isSpreadShadow(shadow)) return undefined
  const angle = (Math.atan2(shadow.offset.y, shadow.offset.x) * 180) / Math.PI
  return {
    type: shadow.type === 'INNER_SHADOW' ? 'inner' : 'outer',
    color: hexColor(shadow.color),
    opacity: Math.min(1, Math.max(0, shadow.color.a * opacity)),
    blur: Math.min(MAX_SHADOW_BLUR_PT, Math.max(0, points(space, shadow.radius))),
    offset: Math.min(MAX_SHADOW_OFFSET_PT, points(space, Math.hypot(shadow.offset.x, shadow.offset.y))),
    angle: Math.round((angle + 360) % 360) % 360,
  }
}

function kindOf(context: SlideContext, node: SceneNode, scale: number, box: Placement): { shape: PptxGenJS.SHAPE_NAME; rectRadius?: number } {
  if (node.type === 'ELLIPSE') return { shape: context.shapes.ellipse }
  const radius = node.independentCorners ? node.topLeftRadius : node.cornerRadius
  if (radius > 0) return { shape: context.shapes.roundRect, rectRadius: Math.min(inches(context.space, radius * scale), Math.min(box.w, box.h) / 2) }
  return { shape: context.shapes.rect }
}

/** A sharp drop shadow as a copy of the shape, moved by the offset and grown by the spread. */
function spreadShape(context: SlideContext, node: SceneNode, box: Placement, scale: number, opacity: number, m: number[]): void {
  const shadow = firstShadow(node)
  if (!shadow || !isSpreadShadow(shadow)) return
  const origin = mapPoint(m, { x: 0, y: 0 })
  const moved = mapPoint(m, shadow.offset)
  const grow = inches(context.space, shadow.spread * scale)
  context.slide.addShape(kindOf(context, node, scale, box).shape, {
    ...box,
    x: box.x + inches(context.space, moved.x - origin.x) - grow,
    y: box.y + inches(context.space, moved.y - origin.y) - grow,
    w: box.w + 2 * grow,
    h: box.h + 2 * grow,
    fill: { color: hexColor(shadow.color), transparency: transparency(opacity * shadow.color.a) },
    line: { type: 'none' },
  })
}

/** Writes the node as one native shape; false when it has neither a visible fill nor a visible stroke. */
export function writeShape(context: SlideContext, node: SceneNode, opacity: number): boolean {
  const fill = node.fills.find((paint) => paint.visible)
  const stroke = node.strokes.find((paint) => paint.visible)
  const m = slideTransform(context.space, node)
  if ((!fill && !stroke) || !m) return false
  const box = placement(context.space, node, m)
  const scale = Math.min(Math.hypot(m[0]!, m[3]!), Math.hypot(m[1]!, m[4]!))
  const line: PptxGenJS.ShapeLineProps = stroke
    ? {
        color: hexColor(stroke.color),
        width: points(context.space, stroke.weight * scale),
        transparency: transparency(opacity * stroke.opacity * stroke.color.a),
        dashType: (stroke.dashPattern?.length ?? node.dashPattern.length) ? 'dash' : 'solid',
      }
    : { color: 'FFFFFF', transparency: 100, width: 0 }
  if (node.type === 'LINE') {
    const paint = stroke?.color ?? fill!.color
    const weight = stroke ? points(context.space, stroke.weight * scale) : points(context.space, node.height * scale)
    context.slide.addShape(context.shapes.line, { ...box, line: { ...line, color: hexColor(paint), width: Math.max(weight, 0.25) } })
    context.stats.editable += 1
    return true
  }
  spreadShape(context, node, box, scale, opacity, m)
  const { shape, rectRadius } = kindOf(context, node, scale, box)
  context.slide.addShape(shape, {
    ...box,
    rectRadius,
    fill: fill?.type === 'SOLID' ? { color: hexColor(fill.color), transparency: transparency(opacity * fill.opacity * fill.color.a) } : { color: 'FFFFFF', transparency: 100 },
    line,
    shadow: shadowOf(context.space, node, opacity),
  })
  context.stats.editable += 1
  return true
}
