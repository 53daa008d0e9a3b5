import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'
import type { NodeChange } from './kiwi-records'
import { PROPERTY_FIELD_WRITERS } from './property-field-writers'
import { TEXT_RECORD_FIELDS, writeTextRecord } from './text-record-fields'

// Scene fields written as node change fields. Each writer sets what the scene knows and names the
// kept file fields that its scene fields make stale.

type Writer = { fields: readonly string[]; stale: readonly string[]; write(node: SceneNode, out: NodeChange): void }

const color = (c: Color) => ({ r: c.r, g: c.g, b: c.b, a: c.a ?? 1 })

/** An image key becomes the hash bytes; only an even-length hexadecimal key is one. */
export function hexBytes(hex: string): Uint8Array {
  if (hex.length % 2 !== 0) throw new Error('Hex string must contain an even number of characters')
  if (!/^[0-9a-fA-F]*$/.test(hex)) throw new Error('Hex string contains invalid characters')
  const out = new Uint8Array(hex.length / 2)
  for (let i = 0; i < out.length; i++) out[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16)
  return out
}

export function paint(fill: Fill): Record<string, unknown> {
  const out: Record<string, unknown> = {
    type: fill.type,
    color: color(fill.color),
    opacity: fill.opacity,
    visible: fill.visible,
    blendMode: fill.blendMode ?? 'NORMAL',
  }
  if (fill.gradientStops) out.stops = fill.gradientStops.map((stop) => ({ color: color(stop.color), position: stop.position }))
  const transform = fill.imageTransform ?? fill.gradientTransform
  if (transform) out.transform = { ...transform }
  if (fill.imageHash !== undefined) out.image = { hash: hexBytes(fill.imageHash) }
  // The file calls a crop STRETCH.
  if (fill.imageScaleMode) out.imageScaleMode = fill.imageScaleMode === 'CROP' ? 'STRETCH' : fill.imageScaleMode
  return out
}

function strokePaint(stroke: Stroke): Record<string, unknown> {
  return { type: 'SOLID', color: { ...color(stroke.color), a: stroke.color.a ?? 1 }, opacity: stroke.opacity, visible: stroke.visible, blendMode: 'NORMAL' }
}

/** Rotation and mirroring about the box centre, as the file stores a node's placement. */
export function nodeTransform(node: SceneNode): Record<string, number> {
  const fx = node.flipX ? -1 : 1
  const fy = node.flipY ? -1 : 1
  const theta = (node.rotation * Math.PI) / 180
  const m00 = fx * Math.cos(theta)
  const m01 = -fx * Math.sin(theta)
  const m10 = fy * Math.sin(theta)
  const m11 = fy * Math.cos(theta)
  const { width: w, height: h } = node
  return {
    m00, m01, m02: node.x + w / 2 - (m00 * w) / 2 - (m01 * h) / 2,
    m10, m11, m12: node.y + h / 2 - (m10 * w) / 2 - (m11 * h) / 2,
  }
}

const ALIGN: Record<string, string> = { MIN: 'MIN', CENTER: 'CENTER', MAX: 'MAX', SPACE_BETWEEN: 'SPACE_BETWEEN', STRETCH: 'MIN', BASELINE: 'BASELINE' }
const SIZING = (sizing: string) => (sizing === 'HUG' ? 'RESIZE_TO_FIT' : 'FIXED')

/**
 * A counter spacing the opened file left unset (absent or NaN) spaces wrapped lines by the gap; the
 * editor reads it as 0, so it stays unset until it is set here.
 */
function counterSpacingUnset(node: SceneNode): boolean {
  if (node.source.format !== 'fig' || node.source.editedFields.includes('counterAxisSpacing')) return false
  return !Number.isFinite(node.source.fig.layout?.stackCounterSpacing)
}

const TEXT_GROUP = ['textData', 'derivedTextData', 'textUserLayoutVersion', 'textExplicitLayoutVersion']

const WRITERS: readonly Writer[] = [
  { fields: ['name'], stale: [], write: (n, out) => (out.name = n.name) },
  { fields: ['visible'], stale: [], write: (n, out) => (out.visible = n.visible) },
  { fields: ['opacity'], stale: [], write: (n, out) => (out.opacity = n.opacity) },
  { fields: ['locked'], stale: [], write: (n, out) => (out.locked = n.locked) },
  { fields: ['x', 'y', 'rotation', 'flipX', 'flipY'], stale: [], write: (n, out) => (out.transform = nodeTransform(n)) },
  { fields: ['width', 'height'], stale: [], write: (n, out) => (out.size = { x: n.width, y: n.height }) },
  {
    fields: ['fills'],
    stale: ['fillPaints', 'backgroundPaints', 'backgroundColor'],
    write: (n, out) => (out.fillPaints = n.fills.map(paint)),
  },
  {
    fields: ['strokes'],
    stale: ['strokePaints'],
    write: (n, out) => {
      out.strokePaints = n.strokes.map(strokePaint)
      const first = n.strokes[0]
      if (first) {
        out.strokeWeight = first.weight
        out.strokeAlign = first.align
      }
    },
  },
  { fields: ['cornerRadius'], stale: ['cornerRadius'], write: (n, out) => (out.cornerRadius = n.cornerRadius) },
  { fields: ['pointCount'], stale: [], write: (n, out) => (out.count = n.pointCount) },
  { fields: ['starInnerRadius'], stale: [], write: (n, out) => (out.starInnerScale = n.starInnerRadius) },
  { fields: ['arcData'], stale: ['arcData'], write: (n, out) => n.arcData && (out.arcData = { ...n.arcData }) },
  // The file calls an exclusion XOR.
  {
    fields: ['booleanOperation'],
    stale: [],
    write: (n, out) => n.type === 'BOOLEAN_OPERATION' && (out.booleanOperation = n.booleanOperation === 'EXCLUDE' ? 'XOR' : n.booleanOperation),
  },
  {
    fields: ['guides'],
    stale: ['guides'],
    write: (n, out) =>
      (out.guides = n.guides.map((g) => ({ axis: g.axis === 'x' ? 'X' : 'Y', offset: g.position, ...(g.figGuid ? { guid: g.figGuid } : {}) }))),
  },
  // The file's glyph layout of the old text is dropped with it: other readers lay the new text out anew.
  { fields: TEXT_RECORD_FIELDS, stale: TEXT_GROUP, write: (n, out) => writeTextRecord(n, out, paint) },
  {
    fields: [
      'layoutMode', 'layoutWrap', 'primaryAxisAlign', 'counterAxisAlign', 'primaryAxisSizing', 'counterAxisSizing',
      'itemSpacing', 'counterAxisSpacing', 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft',
    ],
    stale: ['stackPadding'],
    write: (n, out) => {
      out.stackMode = n.layoutMode === 'HORIZONTAL' || n.layoutMode === 'VERTICAL' || n.layoutMode === 'GRID' ? n.layoutMode : 'NONE'
      out.stackSpacing = n.itemSpacing
      out.stackVerticalPadding = n.paddingTop
      out.stackHorizontalPadding = n.paddingLeft
      out.stackPaddingBottom = n.paddingBottom
      out.stackPaddingRight = n.paddingRight
      out.stackPrimarySizing = SIZING(n.primaryAxisSizing)
      out.stackCounterSizing = SIZING(n.counterAxisSizing)
      out.stackPrimaryAlignItems = ALIGN[n.primaryAxisAlign] ?? 'MIN'
      out.stackCounterAlignItems = ALIGN[n.counterAxisAlign] ?? 'MIN'
      out.stackWrap = n.layoutWrap === 'WRAP' ? 'WRAP' : 'NO_WRAP'
      if (!counterSpacingUnset(n)) out.stackCounterSpacing = n.counterAxisSpacing
    },
  },
  ...PROPERTY_FIELD_WRITERS,
]

/** Scene fields this encoder writes; edits of others keep the file's own value. */
export const WRITTEN_FIELDS: ReadonlySet<string> = new Set(WRITERS.flatMap((w) => w.fields))

/** Writes the scene's value of every writer touched by `fields` (all writers when null). */
export function writeSceneFields(node: SceneNode, out: NodeChange, fields: readonly string[] | null): void {
  for (const writer of WRITERS) {
    if (fields && !writer.fields.some((f) => fields.includes(f))) continue
    for (const name of writer.stale) delete out[name]
    writer.write(node, out)
  }
}
