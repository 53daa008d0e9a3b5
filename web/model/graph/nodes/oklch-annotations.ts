// OKLCH choices of fills and strokes, kept in the node's plugin data beside the gamut-mapped sRGB paint.
import type { PluginDataEntry, SceneNode } from './node-types'
import type { Fill, Stroke } from './paint-types'
import { normalizeOklch, oklchToRgb, type OklchColor } from './oklch'

export const OKLCH_PLUGIN_ID = 'brivel-design'
export const OKLCH_PLUGIN_KEY = 'okhcl'

export type PaintKind = 'fill' | 'stroke'

export interface OklchAnnotation {
  version: 1
  kind: PaintKind
  index: number
  color: OklchColor
}

const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value)

export function parseOklchAnnotation(text: string): OklchAnnotation | undefined {
  let value: unknown
  try {
    value = JSON.parse(text)
  } catch {
    return undefined
  }
  if (!value || typeof value !== 'object') return undefined
  const { version, kind, index, color } = value as Record<string, unknown>
  if (version !== 1 || (kind !== 'fill' && kind !== 'stroke') || !isNumber(index)) return undefined
  if (!color || typeof color !== 'object') return undefined
  const { h, c, l, a } = color as Record<string, unknown>
  if (!isNumber(h) || !isNumber(c) || !isNumber(l)) return undefined
  return { version, kind, index, color: isNumber(a) ? { h, c, l, a } : { h, c, l } }
}

const isOurEntry = (entry: PluginDataEntry) => entry.pluginId === OKLCH_PLUGIN_ID && entry.key === OKLCH_PLUGIN_KEY

export function oklchAnnotations(node: Pick<SceneNode, 'pluginData'>): OklchAnnotation[] {
  const found: OklchAnnotation[] = []
  for (const entry of node.pluginData ?? []) {
    if (!isOurEntry(entry)) continue
    const annotation = parseOklchAnnotation(entry.value)
    if (annotation) found.push(annotation)
  }
  return found
}

function annotationFor(node: Pick<SceneNode, 'pluginData'>, kind: PaintKind, index: number): OklchAnnotation | undefined {
  // The renderer asks for every paint of every frame; most nodes have no plugin data at all.
  if (!node.pluginData?.length) return undefined
  return oklchAnnotations(node).find((annotation) => annotation.kind === kind && annotation.index === index)
}

export const fillOklchAnnotation = (node: Pick<SceneNode, 'pluginData'>, index: number) => annotationFor(node, 'fill', index)
export const strokeOklchAnnotation = (node: Pick<SceneNode, 'pluginData'>, index: number) => annotationFor(node, 'stroke', index)

function annotatedPluginData(node: Pick<SceneNode, 'pluginData'>, kind: PaintKind, index: number, color: OklchColor): PluginDataEntry[] {
  // Unparsable entries of ours are kept: they may come from a newer version of the program.
  const kept = (node.pluginData ?? []).filter((entry) => {
    if (!isOurEntry(entry)) return true
    const annotation = parseOklchAnnotation(entry.value)
    return !annotation || annotation.kind !== kind || annotation.index !== index
  })
  const annotation: OklchAnnotation = { version: 1, kind, index, color: normalizeOklch(color) }
  return [...kept, { pluginId: OKLCH_PLUGIN_ID, key: OKLCH_PLUGIN_KEY, value: JSON.stringify(annotation) }]
}

function paintsWithColor<T extends Fill | Stroke>(paints: readonly T[], index: number, color: OklchColor, label: string): T[] {
  if (!Number.isInteger(index) || index < 0 || index >= paints.length) throw new Error(`${label} ${index} not found`)
  const rgb = oklchToRgb(color)
  // The alpha goes to the paint's opacity only: effective alpha is colour alpha × opacity, so both would count it twice.
  return paints.map((paint, i) => (i === index ? { ...paint, color: { ...rgb, a: 1 }, opacity: rgb.a } : paint))
}

/** The field updates that give fill `index` the OKLCH colour; the caller applies them. */
export function setFillOklchColor(node: Pick<SceneNode, 'fills' | 'pluginData'>, index: number, color: OklchColor) {
  const fills = paintsWithColor(node.fills, index, color, 'Fill')
  return { fills, pluginData: annotatedPluginData(node, 'fill', index, color) }
}

export function setStrokeOklchColor(node: Pick<SceneNode, 'strokes' | 'pluginData'>, index: number, color: OklchColor) {
  const strokes = paintsWithColor(node.strokes, index, color, 'Stroke')
  return { strokes, pluginData: annotatedPluginData(node, 'stroke', index, color) }
}
