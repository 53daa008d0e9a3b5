// Which of an imported node's own file fields still describe it: an edit of a model field makes the file fields
// for the same property stale, and neither the file writer nor the renderer may use those any more.
import type { Dict } from '../../model/graph/nodes/basic-types'
import type { FigSourceData, SceneNode } from '../../model/graph/nodes/node-types'

const TEXT_LAYOUT = ['textData', 'derivedTextData', 'textUserLayoutVersion', 'textExplicitLayoutVersion']
const STROKE_GEOMETRY = ['strokeGeometry', 'vectorData']
const BORDER_WEIGHTS = ['borderTopWeight', 'borderRightWeight', 'borderBottomWeight', 'borderLeftWeight']
const TEXT_OWN_NAME = [
  'textAlignHorizontal',
  'textAlignVertical',
  'lineHeight',
  'textAutoResize',
  'textDecorationStyle',
  'textDecorationThickness',
  'textUnderlineOffset',
  'leadingTrim',
  'maxLines',
  'fontVariations',
]

const STALE_BY_FIELD = new Map<string, readonly string[]>([
  ['fillStyleId', ['styleIdForFill']],
  ['strokeStyleId', ['styleIdForStrokeFill']],
  ['textStyleId', ['styleIdForText']],
  ['effectStyleId', ['styleIdForEffect']],
  ['gridStyleId', ['styleIdForGrid']],
  ['fills', ['fillPaints', 'backgroundPaints', 'backgroundColor']],
  ['strokes', ['strokePaints']],
  ['effects', ['effects']],
  ['blendMode', ['blendMode']],
  ['layoutGrids', ['layoutGrids']],
  ['guides', ['guides']],
  ['exportSettings', ['exportSettings']],
  ['cornerRadius', ['cornerRadius']],
  ['independentCorners', ['rectangleCornerRadiiIndependent']],
  ['topLeftRadius', ['rectangleTopLeftCornerRadius', 'rectangleCornerRadiiIndependent']],
  ['topRightRadius', ['rectangleTopRightCornerRadius', 'rectangleCornerRadiiIndependent']],
  ['bottomLeftRadius', ['rectangleBottomLeftCornerRadius', 'rectangleCornerRadiiIndependent']],
  ['bottomRightRadius', ['rectangleBottomRightCornerRadius', 'rectangleCornerRadiiIndependent']],
  ['cornerSmoothing', ['cornerSmoothing']],
  ...BORDER_WEIGHTS.map((name): [string, string[]] => [name, [name, ...STROKE_GEOMETRY]]),
  ['independentStrokeWeights', ['borderStrokeWeightsIndependent', ...BORDER_WEIGHTS, ...STROKE_GEOMETRY]],
  ['strokeWeight', ['strokeWeight', ...STROKE_GEOMETRY]],
  ['strokeJoin', ['strokeJoin', ...STROKE_GEOMETRY]],
  ['strokeMiterLimit', ['miterLimit', ...STROKE_GEOMETRY]],
  ['strokeCap', STROKE_GEOMETRY],
  ['dashPattern', STROKE_GEOMETRY],
  ['text', TEXT_LAYOUT],
  ['styleRuns', TEXT_LAYOUT],
  ['fontSize', ['fontSize', ...TEXT_LAYOUT]],
  ['fontFamily', ['fontName', 'fontVersion', ...TEXT_LAYOUT]],
  ['fontWeight', ['semanticWeight', ...TEXT_LAYOUT]],
  ['italic', ['semanticItalic', ...TEXT_LAYOUT]],
  ...TEXT_OWN_NAME.map((name): [string, string[]] => [name, [name, ...TEXT_LAYOUT]]),
  ['letterSpacing', ['letterSpacing', 'textTracking', ...TEXT_LAYOUT]],
  ['textDecorationFills', ['textDecorationFillPaints', ...TEXT_LAYOUT]],
  ['fontFeatures', ['fontVariantCommonLigatures', 'fontVariantContextualLigatures', 'toggledOnOTFeatures', 'toggledOffOTFeatures', ...TEXT_LAYOUT]],
  ['minWidth', ['minSize']],
  ['minHeight', ['minSize']],
  ['maxWidth', ['maxSize']],
  ['maxHeight', ['maxSize']],
  ['vectorNetwork', ['vectorData', 'fillGeometry', 'strokeGeometry']],
  ['fillGeometry', ['fillGeometry', 'vectorData']],
  ['strokeGeometry', ['strokeGeometry', 'vectorData']],
  ['isMask', ['mask']],
  ['maskType', ['maskType']],
  ['maskIsOutline', ['maskIsOutline']],
  ['componentPropertyDefinitions', ['componentPropDefs']],
  ['componentPropertyReferences', ['componentPropRefs']],
  ['componentPropertyAssignments', ['componentPropAssignments']],
  ['variantPropSpecs', ['variantPropSpecs']],
])

const SIZE_FIELDS = ['width', 'height']
const TRANSFORM_FIELDS = ['x', 'y', 'rotation', 'flipX', 'flipY']

type Sourced = Pick<SceneNode, 'source'>

/** The file fields that edits of these model fields made stale. */
export function staleImportedFields(editedFields: Iterable<string>): Set<string> {
  const stale = new Set<string>()
  for (const field of editedFields) for (const name of STALE_BY_FIELD.get(field) ?? []) stale.add(name)
  return stale
}

const editedFieldsOf = (node: Sourced): readonly string[] => node.source?.editedFields ?? []

/** The node's file fields without the stale ones, in a fresh null-prototype record. */
export function freshRawNodeFields(node: Sourced): Dict<unknown> {
  const raw = node.source?.fig?.rawNodeFields ?? {}
  const stale = staleImportedFields(editedFieldsOf(node))
  const fresh: Dict<unknown> = Object.create(null) as Dict<unknown>
  for (const key of Object.keys(raw)) if (!stale.has(key)) fresh[key] = raw[key]
  return fresh
}

/** The node's file data with stale fields, an edited size and an edited transform left out. */
export function freshFigSource(node: Sourced): FigSourceData {
  const edited = editedFieldsOf(node)
  const touched = (fields: readonly string[]) => fields.some((field) => edited.includes(field))
  const fig = node.source.fig
  return {
    ...fig,
    rawNodeFields: freshRawNodeFields(node),
    rawSize: touched(SIZE_FIELDS) ? null : fig.rawSize,
    rawTransform: touched(TRANSFORM_FIELDS) ? null : fig.rawTransform,
  }
}

/** One file field of the node, or nothing when it is absent or stale. */
export function freshRawNodeField(node: Sourced, name: string): unknown {
  const raw = node.source?.fig?.rawNodeFields
  if (!raw || !Object.hasOwn(raw, name)) return undefined
  return staleImportedFields(editedFieldsOf(node)).has(name) ? undefined : raw[name]
}
