// Node fields the design panel edits, in the file's own names and enum values. Where the file's enum
// lacks one of ours, the nearest file value is written and the reader maps it back.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Effect } from '../../model/graph/nodes/paint-types'
import { fileEffectRecords, fileEffectType } from '../../render/imported/imported-effects'
import type { NodeChange } from './kiwi-records'

export type FieldWriter = { fields: readonly string[]; stale: readonly string[]; write(node: SceneNode, out: NodeChange): void }

const OWN_PLUGIN_ID = 'brivel-design'
/** Own plugin-data keys the encoder derives from scene fields; the scene's copies are replaced. */
const DERIVED_KEYS = new Set(['textDirection', 'layoutDirection', 'boundVariables'])
const EXPORT_IMAGE_TYPES: Record<string, string> = { png: 'PNG', jpg: 'JPEG', svg: 'SVG', pdf: 'PDF' }
/** The OpenType features the file can list as toggled; others stay out of the record. */
const FILE_FEATURES = new Set(['LIGA', 'CALT', 'KERN', 'DLIG', 'HLIG', 'ORDN', 'ZERO', 'SMCP', 'PCAP', 'C2SC', 'C2PC', 'UNIC', 'TITL'])
const FILE_CAPS = new Set(['NONE', 'ROUND', 'SQUARE', 'ARROW_LINES', 'ARROW_EQUILATERAL'])

const fileEffect = (effect: Effect) => ({
  type: fileEffectType(effect.type),
  color: { r: effect.color.r, g: effect.color.g, b: effect.color.b, a: effect.color.a },
  offset: { x: effect.offset.x, y: effect.offset.y },
  radius: effect.radius,
  spread: effect.spread,
  visible: effect.visible,
  blendMode: effect.blendMode ?? 'NORMAL',
  showShadowBehindNode: effect.showShadowBehindNode,
})

/** The node's effects over the file's own records of them; a new effect writes only what it has. */
function fileEffects(node: SceneNode): Record<string, unknown>[] {
  const records = fileEffectRecords(node.effects, node.source.fig.rawNodeFields.effects)
  return node.effects.map((effect, k) => ({ ...records[k], ...fileEffect(effect) }))
}

/** A size limit pair; an absent maximum is written as infinite, which readers take as none. */
function sizeLimit(x: number | null, y: number | null, absent: number) {
  return x === null && y === null ? undefined : { value: { x: x ?? absent, y: y ?? absent } }
}

/** The node's plugin data with the own entries the encoder derives from its fields. */
export function pluginDataOf(node: SceneNode, bindings: string | null): Record<string, string>[] {
  const out = node.pluginData
    .filter((entry) => !(entry.pluginId === OWN_PLUGIN_ID && DERIVED_KEYS.has(entry.key)))
    .map((entry) => ({ pluginID: entry.pluginId, key: entry.key, value: entry.value }))
  const own = (key: string, value: string) => out.push({ pluginID: OWN_PLUGIN_ID, key, value })
  if (node.type === 'TEXT' && node.textDirection === 'RTL') own('textDirection', 'RTL')
  if (node.layoutDirection === 'RTL') own('layoutDirection', 'RTL')
  if (bindings !== null) own('boundVariables', bindings)
  return out
}

const GUIDE_TYPES = new Set(['MIN', 'CENTER', 'STRETCH', 'MAX'])

/** A layout guide in the file's form; values the file cannot hold fall back to its defaults. */
function fileGuide(record: Record<string, unknown>) {
  const number = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback)
  const color = (record.color ?? {}) as Record<string, unknown>
  return {
    type: GUIDE_TYPES.has(record.type as string) ? record.type : 'STRETCH',
    axis: record.axis === 'Y' ? 'Y' : 'X',
    visible: record.visible !== false,
    numSections: Math.max(1, Math.round(number(record.numSections, number(record.count, 1)))),
    offset: number(record.offset, 0),
    sectionSize: number(record.sectionSize, 0),
    gutterSize: number(record.gutterSize, 0),
    color: { r: number(color.r, 1), g: number(color.g, 0), b: number(color.b, 0), a: number(color.a, 0.1) },
    pattern: record.pattern === 'GRID' ? 'GRID' : 'STRIPES',
  }
}

export const PROPERTY_FIELD_WRITERS: readonly FieldWriter[] = [
  { fields: ['layoutGrids'], stale: ['layoutGrids'], write: (n, out) => (out.layoutGrids = n.layoutGrids.map((grid) => fileGuide(grid as Record<string, unknown>))) },
  { fields: ['blendMode'], stale: [], write: (n, out) => (out.blendMode = n.blendMode) },
  {
    fields: ['gridRowGap', 'gridColumnGap'],
    stale: [],
    write: (n, out) => {
      out.gridRowGap = n.gridRowGap
      out.gridColumnGap = n.gridColumnGap
    },
  },
  { fields: ['effects'], stale: ['effects'], write: (n, out) => (out.effects = fileEffects(n)) },
  {
    fields: ['strokeCap', 'strokeJoin', 'strokeMiterLimit', 'dashPattern'],
    stale: [],
    write: (n, out) => {
      if (FILE_CAPS.has(n.strokeCap)) out.strokeCap = n.strokeCap
      out.strokeJoin = n.strokeJoin
      out.miterLimit = n.strokeMiterLimit
      out.dashPattern = [...n.dashPattern]
    },
  },
  {
    fields: ['independentStrokeWeights', 'borderTopWeight', 'borderRightWeight', 'borderBottomWeight', 'borderLeftWeight'],
    stale: [],
    write: (n, out) => {
      out.borderStrokeWeightsIndependent = n.independentStrokeWeights
      out.borderTopWeight = n.borderTopWeight
      out.borderRightWeight = n.borderRightWeight
      out.borderBottomWeight = n.borderBottomWeight
      out.borderLeftWeight = n.borderLeftWeight
    },
  },
  {
    fields: ['horizontalConstraint', 'verticalConstraint'],
    stale: [],
    write: (n, out) => {
      out.horizontalConstraint = n.horizontalConstraint
      out.verticalConstraint = n.verticalConstraint
    },
  },
  {
    fields: ['layoutGrow', 'layoutAlignSelf', 'layoutPositioning', 'minWidth', 'maxWidth', 'minHeight', 'maxHeight'],
    stale: ['minSize', 'maxSize'],
    write: (n, out) => {
      out.stackChildPrimaryGrow = n.layoutGrow
      out.stackChildAlignSelf = n.layoutAlignSelf
      out.stackPositioning = n.layoutPositioning
      const min = sizeLimit(n.minWidth, n.minHeight, 0)
      const max = sizeLimit(n.maxWidth, n.maxHeight, Infinity)
      if (min) out.minSize = min
      if (max) out.maxSize = max
    },
  },
  {
    fields: ['independentCorners', 'topLeftRadius', 'topRightRadius', 'bottomRightRadius', 'bottomLeftRadius', 'cornerSmoothing'],
    stale: [],
    write: (n, out) => {
      out.rectangleCornerRadiiIndependent = n.independentCorners
      out.rectangleTopLeftCornerRadius = n.topLeftRadius
      out.rectangleTopRightCornerRadius = n.topRightRadius
      out.rectangleBottomRightCornerRadius = n.bottomRightRadius
      out.rectangleBottomLeftCornerRadius = n.bottomLeftRadius
      out.cornerSmoothing = n.cornerSmoothing
    },
  },
  { fields: ['clipsContent'], stale: [], write: (n, out) => (out.frameMaskDisabled = !n.clipsContent) },
  {
    fields: ['isMask', 'maskType'],
    stale: [],
    write: (n, out) => {
      out.mask = n.isMask
      out.maskType = n.maskType === 'VECTOR' ? 'OUTLINE' : n.maskType
    },
  },
  {
    fields: ['exportSettings'],
    stale: ['exportSettings'],
    write: (n, out) =>
      (out.exportSettings = n.exportSettings.flatMap((setting) => {
        const imageType = EXPORT_IMAGE_TYPES[setting.format]
        return imageType ? [{ imageType, constraint: { type: 'CONTENT_SCALE', value: setting.scale }, suffix: '' }] : []
      })),
  },
  {
    fields: ['pluginData', 'exportSettings', 'textDirection', 'layoutDirection'],
    stale: ['pluginData'],
    write: (n, out) => (out.pluginData = pluginDataOf(n, null)),
  },
  {
    fields: ['textAlignHorizontal', 'textAlignVertical', 'textAutoResize', 'textTruncation', 'maxLines', 'fontFeatures'],
    stale: ['fontVariantCommonLigatures', 'fontVariantContextualLigatures', 'toggledOnOTFeatures', 'toggledOffOTFeatures'],
    write: (n, out) => {
      if (n.type !== 'TEXT') return
      out.textAlignHorizontal = n.textAlignHorizontal
      out.textAlignVertical = n.textAlignVertical
      out.textAutoResize = n.textAutoResize === 'TRUNCATE' ? 'HEIGHT' : n.textAutoResize
      out.textTruncation = n.textTruncation
      if (n.maxLines !== null) out.maxLines = n.maxLines
      const features = n.fontFeatures.filter((feature) => FILE_FEATURES.has(feature.tag))
      out.toggledOnOTFeatures = features.filter((feature) => feature.enabled).map((feature) => feature.tag)
      out.toggledOffOTFeatures = features.filter((feature) => !feature.enabled).map((feature) => feature.tag)
    },
  },
]
