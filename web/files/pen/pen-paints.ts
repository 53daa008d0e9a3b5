// Paint and box fields of a .pen node: fills, the stroke, shadows, corner radii and paddings.
import { solidFill } from '../../model/graph/nodes/color'
import { emptyDict } from '../../model/graph/nodes/dict'
import type { Dict } from '../../model/graph/nodes/basic-types'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import type { Effect, Fill, Stroke } from '../../model/graph/nodes/paint-types'
import type { PenVariables } from './pen-variables'
import { isRecord, listOf, type PenRecord } from './pen-values'

/** Binding keys of the model for a paint's colour. */
export const fillBindingKey = (index: number) => `fills/${index}/color`
export const strokeBindingKey = (index: number) => `strokes/${index}/color`

export function readFills(value: unknown, variables: PenVariables, bindings: Dict<string>): Fill[] {
  const fills: Fill[] = []
  for (const entry of listOf(value)) {
    const color = isRecord(entry) ? entry.color : entry
    if (color === undefined) continue
    const resolved = variables.color(color)
    const fill = solidFill(resolved.value)
    if (isRecord(entry) && entry.enabled === false) fill.visible = false
    if (resolved.variableId) bindings[fillBindingKey(fills.length)] = resolved.variableId
    fills.push(fill)
  }
  return fills
}

const STROKE_ALIGN = new Map([['inside', 'INSIDE'], ['outside', 'OUTSIDE']] as const)
const STROKE_JOIN = new Map([['round', 'ROUND'], ['bevel', 'BEVEL']] as const)
const STROKE_CAP = new Map([['round', 'ROUND'], ['square', 'SQUARE']] as const)

export function readStroke(value: unknown, variables: PenVariables, bindings: Dict<string>): NodeChanges {
  if (!isRecord(value) || value.fill === undefined) return {}
  const resolved = variables.color(value.fill)
  const thickness = value.thickness
  const fields: NodeChanges = {
    strokeJoin: STROKE_JOIN.get(value.join as never) ?? 'MITER',
    strokeCap: STROKE_CAP.get(value.cap as never) ?? 'NONE',
  }
  let weight = variables.number(thickness) ?? 1
  if (isRecord(thickness)) {
    const [top, right, bottom, left] = [thickness.top, thickness.right, thickness.bottom, thickness.left].map((side) => variables.number(side) ?? 0) as [number, number, number, number]
    weight = Math.max(top, right, bottom, left)
    Object.assign(fields, { independentStrokeWeights: true, borderTopWeight: top, borderRightWeight: right, borderBottomWeight: bottom, borderLeftWeight: left })
  }
  const { r, g, b, a } = resolved.value
  const stroke: Stroke = { color: { r, g, b, a: 1 }, opacity: a, weight, visible: true, align: STROKE_ALIGN.get(value.align as never) ?? 'CENTER' }
  if (resolved.variableId) bindings[strokeBindingKey(0)] = resolved.variableId
  fields.strokes = [stroke]
  return fields
}

export function readEffects(value: unknown, variables: PenVariables): Effect[] {
  const effects: Effect[] = []
  for (const entry of listOf(value)) {
    if (!isRecord(entry) || entry.type !== 'shadow') continue
    const offset = isRecord(entry.offset) ? entry.offset : {}
    effects.push({
      type: entry.shadowType === 'inner' ? 'INNER_SHADOW' : 'DROP_SHADOW',
      color: entry.color === undefined ? { r: 0, g: 0, b: 0, a: 0.25 } : variables.color(entry.color).value,
      offset: { x: variables.number(offset.x) ?? 0, y: variables.number(offset.y) ?? 0 },
      radius: variables.number(entry.blur) ?? 0,
      spread: variables.number(entry.spread) ?? 0,
      visible: true,
      blendMode: 'NORMAL',
      showShadowBehindNode: false,
    })
  }
  return effects
}

/** One radius for all corners, or top-left, top-right, bottom-right and bottom-left. */
export function readCornerRadius(value: unknown, variables: PenVariables): NodeChanges {
  if (Array.isArray(value)) {
    const [topLeft, topRight, bottomRight, bottomLeft] = [0, 1, 2, 3].map((k) => variables.number(value[k]) ?? 0) as [number, number, number, number]
    return { cornerRadius: topLeft, topLeftRadius: topLeft, topRightRadius: topRight, bottomRightRadius: bottomRight, bottomLeftRadius: bottomLeft, independentCorners: true }
  }
  const radius = variables.number(value)
  if (radius === undefined) return {}
  return { cornerRadius: radius, topLeftRadius: radius, topRightRadius: radius, bottomRightRadius: radius, bottomLeftRadius: radius }
}

/** One padding for all sides, or a list read as CSS reads it: top, right, bottom, left, the missing ones mirrored. */
export function readPadding(value: unknown, variables: PenVariables): NodeChanges {
  const sides = (Array.isArray(value) ? value : [value]).slice(0, 4).map((side) => variables.number(side) ?? 0)
  if (value === undefined || sides.length === 0) return {}
  const [top = 0, right = top, bottom = top, left = right] = sides
  return { paddingTop: top, paddingRight: right, paddingBottom: bottom, paddingLeft: left }
}

/** The paint fields of a definition record, with the bindings of their colours. */
export function readPaintFields(record: PenRecord, variables: PenVariables): { fields: NodeChanges; bindings: Dict<string> } {
  const bindings = emptyDict<string>()
  const fields: NodeChanges = {}
  if (record.fill !== undefined) fields.fills = readFills(record.fill, variables, bindings)
  if (record.stroke !== undefined) Object.assign(fields, readStroke(record.stroke, variables, bindings))
  if (record.effect !== undefined) fields.effects = readEffects(record.effect, variables)
  if (record.cornerRadius !== undefined) Object.assign(fields, readCornerRadius(record.cornerRadius, variables))
  return { fields, bindings }
}
