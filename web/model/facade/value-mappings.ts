// Conversions between the plugin API's value conventions and the model's node fields.
import type { Color } from '../graph/nodes/basic-types'
import type { SceneNode } from '../graph/nodes/node-types'

const EPSILON = 1e-12

/** Snaps values within 1e-12 of an integer to it, so transforms read [1, 0, 10] rather than 0.9999999999 or −0. */
export function cleanNumber(value: number): number {
  const nearest = Math.round(value)
  return Math.abs(value - nearest) <= EPSILON ? nearest + 0 : value
}

/** The first two rows of a 3 x 3 matrix stored row by row, cleaned. */
export function transformRows(m: readonly number[]): number[][] {
  return [
    [m[0] ?? 1, m[1] ?? 0, m[2] ?? 0].map(cleanNumber),
    [m[3] ?? 0, m[4] ?? 1, m[5] ?? 0].map(cleanNumber),
  ]
}

const TRANSFORM_FIELDS = ['x', 'y', 'rotation', 'flipX', 'flipY']

/** True while the node still has the transform its file gave it and nothing moved it since. */
export function keptFileTransform(node: SceneNode): { m00: number; m01: number; m02: number; m10: number; m11: number; m12: number } | null {
  const raw = node.source.fig.rawTransform
  if (!raw) return null
  if (node.source.editedFields.some((field) => TRANSFORM_FIELDS.includes(field))) return null
  return raw
}

/**
 * Scripts see rotation counter-clockwise, as the plugin API and the `.fig` matrices do; the model
 * stores it clockwise on screen. Reading and writing both convert, so a value written reads back.
 */
export function readRotation(node: SceneNode): number {
  const raw = keptFileTransform(node)
  const degrees = raw ? (Math.atan2(-raw.m10, raw.m00) * 180) / Math.PI : -node.rotation
  return cleanNumber(degrees)
}

export function rotationField(scriptRotation: number): number {
  return cleanNumber(-scriptRotation)
}

/** A paint colour with missing channels filled in: black for missing r, g, b; opaque for a missing alpha. */
export function normalizeColor(color: unknown): Color {
  const c = (typeof color === 'object' && color !== null ? color : {}) as Partial<Record<'r' | 'g' | 'b' | 'a', unknown>>
  const channel = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback)
  return { r: channel(c.r, 0), g: channel(c.g, 0), b: channel(c.b, 0), a: channel(c.a, 1) }
}

function plainRecord(value: unknown): Record<string, unknown> {
  if (typeof value !== 'object' || value === null) throw new TypeError('Expected a paint or effect record')
  return value as Record<string, unknown>
}

/** A script-given list of paints or effects as new model records with normalised colours. */
export function normalizePaints<T>(list: unknown, withStops: boolean): T[] {
  if (!Array.isArray(list)) throw new TypeError('Expected a list')
  return list.map((entry) => {
    const copy = structuredClone(plainRecord(entry))
    copy.color = normalizeColor(copy.color)
    if (withStops && Array.isArray(copy.gradientStops)) {
      copy.gradientStops = copy.gradientStops.map((stop: unknown) => ({ ...plainRecord(stop), color: normalizeColor(plainRecord(stop).color) }))
    }
    return copy as T
  })
}

/** A frozen list of deep copies: scripts change lists by assigning new ones. */
export function frozenCopies<T>(list: readonly T[]): readonly T[] {
  return Object.freeze(list.map((entry) => structuredClone(entry)))
}

const WEIGHT_NAMES: [number, string][] = [
  [100, 'Thin'],
  [200, 'Extra Light'],
  [300, 'Light'],
  [400, 'Regular'],
  [500, 'Medium'],
  [600, 'Semi Bold'],
  [700, 'Bold'],
  [800, 'Extra Bold'],
  [900, 'Black'],
]

const WEIGHT_BY_NAME = new Map<string, number>([
  ...WEIGHT_NAMES.map(([weight, name]): [string, number] => [name.toLowerCase(), weight]),
  ['ultra light', 200],
  ['', 400],
  ['demi bold', 600],
  ['ultra bold', 800],
  ['heavy', 900],
])

export interface FontName {
  family: string
  style: string
}

export function readFontName(node: SceneNode): FontName {
  const name = WEIGHT_NAMES.find(([weight]) => weight === node.fontWeight)?.[1] ?? 'Regular'
  return { family: node.fontFamily, style: node.italic ? `${name} Italic` : name }
}

export function fontFields(fontName: unknown): { fontFamily: string; fontWeight: number; italic: boolean } {
  const given = plainRecord(fontName)
  if (typeof given.family !== 'string' || typeof given.style !== 'string') throw new TypeError('fontName needs a family and a style')
  const style = given.style.toLowerCase()
  const italic = style.includes('italic')
  const weightName = style.replace('italic', '').trim()
  return { fontFamily: given.family, fontWeight: WEIGHT_BY_NAME.get(weightName) ?? 400, italic }
}

type Axis = 'HORIZONTAL' | 'VERTICAL'

function effectiveDirection(node: SceneNode, parent: SceneNode | undefined): string {
  if (node.layoutMode !== 'NONE') return node.layoutMode
  const parentMode = parent?.layoutMode
  return parentMode === 'HORIZONTAL' || parentMode === 'VERTICAL' ? parentMode : 'NONE'
}

export function readSizing(node: SceneNode, parent: SceneNode | undefined, axis: Axis): string {
  const direction = effectiveDirection(node, parent)
  if (direction === 'NONE') return 'FIXED'
  return direction === axis ? node.primaryAxisSizing : node.counterAxisSizing
}

export function sizingChanges(node: SceneNode, parent: SceneNode | undefined, axis: Axis, value: unknown): Record<string, unknown> {
  const direction = effectiveDirection(node, parent)
  const crosswise = direction !== 'NONE' && direction !== axis
  const changes: Record<string, unknown> = { [crosswise ? 'counterAxisSizing' : 'primaryAxisSizing']: value }
  if (parent?.layoutMode === axis) changes.layoutGrow = value === 'FILL' ? 1 : 0
  return changes
}
