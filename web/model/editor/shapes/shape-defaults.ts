// The paints and values a node gets when it is drawn or created by type.
import type { Color } from '../../graph/nodes/basic-types'
import type { NodeChanges, SceneNodeType } from '../../graph/nodes/node-types'
import type { Fill, Stroke } from '../../graph/nodes/paint-types'

const solid = (r: number, g: number, b: number): Fill => ({ type: 'SOLID', color: { r, g, b, a: 1 }, opacity: 1, visible: true })

const FRAME_FILL = solid(1, 1, 1)
const SECTION_FILL = solid(0.37, 0.37, 0.37)
const SHAPE_FILL = solid(0.83, 0.83, 0.83)
const INK_FILL = solid(0, 0, 0)
const SECTION_STROKE_COLOR: Color = { r: 0.55, g: 0.55, b: 0.55, a: 1 }

const FILLS: Partial<Record<SceneNodeType, Fill>> = {
  FRAME: FRAME_FILL,
  SECTION: SECTION_FILL,
  LINE: INK_FILL,
  TEXT: INK_FILL,
}

function sectionStroke(): Stroke {
  return { color: { ...SECTION_STROKE_COLOR }, weight: 1, opacity: 1, visible: true, align: 'INSIDE' }
}

/** A fresh copy of the type's default fill and further creation values; other fields keep the node defaults. */
export function creationValues(type: SceneNodeType): NodeChanges {
  const fill = FILLS[type] ?? SHAPE_FILL
  const values: NodeChanges = { fills: [{ ...fill, color: { ...fill.color } }] }
  if (type === 'SECTION') Object.assign(values, { strokes: [sectionStroke()], cornerRadius: 5 })
  if (type === 'POLYGON') values.pointCount = 3
  if (type === 'STAR') Object.assign(values, { pointCount: 5, starInnerRadius: 0.38 })
  return values
}
