import type { Dict } from '../../../model/graph/nodes/basic-types'
import { EMPTY_DICT, emptyDict } from '../../../model/graph/nodes/dict'
import type { NodeSource } from '../../../model/graph/nodes/node-types'
import { guidText, kiwiMatrix, list, num, rec, text, type Rec } from './kiwi-values'

/** File fields kept as stored beside the scene fields, for writing the node back. */
export const RAW_NODE_FIELDS = [
  'styleIdForFill', 'styleIdForStrokeFill', 'styleIdForText', 'styleIdForEffect', 'styleIdForGrid', 'styleType',
  'componentPropAssignments', 'backgroundPaints', 'layoutGrids', 'exportSettings', 'componentPropDefs',
  'componentPropRefs', 'variantPropSpecs', 'stateGroupPropertyValueOrders', 'isStateGroup', 'version',
  'sourceLibraryKey', 'userFacingVersion', 'description', 'key', 'sortPosition', 'detachedSymbolId',
  'documentColorProfile', 'variableConsumptionMap', 'variableModeBySetMap', 'parameterConsumptionMap', 'editInfo',
  'backgroundColor', 'blendMode', 'pageType', 'isPageDivider', 'guides', 'handoffStatusMap', 'annotationCategories',
  'miterLimit', 'mask', 'maskType', 'maskIsOutline', 'strokeWeight', 'strokeJoin', 'borderStrokeWeightsIndependent',
  'borderTopWeight', 'borderRightWeight', 'borderBottomWeight', 'borderLeftWeight', 'minSize', 'maxSize',
  'targetAspectRatio', 'gridRows', 'gridColumns', 'gridRowAnchor', 'gridColumnAnchor', 'gridColumnsSizing',
  'gridRowsSizing', 'gridChildVerticalAlign', 'gridChildHorizontalAlign', 'textAutoResize', 'textAlignHorizontal',
  'textAlignVertical', 'textData', 'lineHeight', 'fontName', 'fontSize', 'letterSpacing', 'textTracking',
  'fontVersion', 'textUserLayoutVersion', 'textExplicitLayoutVersion', 'fontVariations',
  'fontVariantCommonLigatures', 'fontVariantContextualLigatures', 'toggledOnOTFeatures', 'toggledOffOTFeatures',
  'leadingTrim', 'textDecorationFillPaints', 'textUnderlineOffset', 'textDecorationThickness', 'textDecorationStyle',
  'semanticWeight', 'semanticItalic', 'maxLines', 'textPathStart', 'derivedTextData', 'fillPaints', 'strokePaints',
  'effects', 'sectionStatusInfo', 'prototypeStartNodeID', 'prototypeInteractions', 'transitionInfo', 'codeSyntax',
  'lockMode', 'slideThemeMap', 'isSoftDeleted', 'brushType', 'scatterStrokeSettings', 'vectorOperationVersion',
  'vectorData', 'fillGeometry', 'strokeGeometry',
] as const

/** Auto-layout fields of a node kept together, as stored. */
export const STACK_FIELDS = [
  'stackMode', 'stackSpacing', 'stackPadding', 'stackPaddingRight', 'stackPaddingBottom', 'stackCounterAlign',
  'stackJustify', 'stackCounterAlignItems', 'stackPrimaryAlignItems', 'stackPrimarySizing', 'stackCounterSizing',
  'stackVerticalPadding', 'stackHorizontalPadding', 'stackWrap', 'stackPositioning', 'stackChildPrimaryGrow',
  'stackChildAlignSelf', 'stackCounterSpacing', 'bordersTakeSpace', 'stackReverseZIndex',
] as const

/** Marks a blob carried inside kept data, so it survives a new blob table when written back. */
export const BLOB_REFERENCE_KEY = '__zavezaDudoveFigmaBlob'

/**
 * Kept data with every blob index replaced by the blob it names. Parts without blob references are
 * shared with the decoded file rather than copied: they are only ever read.
 */
export function wrapBlobReferences(value: unknown, blobs: Uint8Array[]): unknown {
  if (value === null || typeof value !== 'object' || value instanceof Uint8Array) return value
  // Plain loops: this walks every kept value of every node of a document.
  if (Array.isArray(value)) {
    let changed: unknown[] | null = null
    for (let i = 0; i < value.length; i++) {
      const item: unknown = value[i]
      const wrapped = wrapBlobReferences(item, blobs)
      if (wrapped !== item) (changed ??= [...value])[i] = wrapped
    }
    return changed ?? value
  }
  let changed: Rec | null = null
  const record = value as Rec
  for (const key of Object.keys(record)) {
    const item = record[key]
    if (item === null || typeof item !== 'object') {
      const blob = typeof item === 'number' && (key === 'commandsBlob' || key === 'vectorNetworkBlob') ? blobs[item] : undefined
      if (blob) (changed ??= Object.assign(emptyDict<unknown>(), record))[key] = { [BLOB_REFERENCE_KEY]: blob }
      continue
    }
    const wrapped = wrapBlobReferences(item, blobs)
    if (wrapped !== item) (changed ??= Object.assign(emptyDict<unknown>(), record))[key] = wrapped
  }
  return changed ?? value
}

const RAW_FIELD_SET: ReadonlySet<string> = new Set(RAW_NODE_FIELDS)
const STACK_FIELD_SET: ReadonlySet<string> = new Set(STACK_FIELDS)

/** The change's own fields among `names`, blob references wrapped, written into `out` (a new map by default). */
export function rawFieldsOf(change: Rec, names: ReadonlySet<string>, blobs: Uint8Array[], out = emptyDict<unknown>()): Dict<unknown> {
  // A change holds a few dozen fields; walking them beats probing every name.
  for (const name in change) {
    if (names.has(name) && change[name] !== undefined) out[name] = wrapBlobReferences(change[name], blobs)
  }
  return out
}

/**
 * Fills the source record of a node being built (a new node's, every field at its default) from
 * the file's change. Its maps are made only for fields the change has: an empty one stays the shared one.
 */
export function writeNodeSource(source: NodeSource, change: Rec, blobs: Uint8Array[]): void {
  const fig = source.fig
  const size = rec(change.size)
  const symbolData = rec(change.symbolData)
  let raw: Dict<unknown> | null = null
  let layout: Dict<unknown> | null = null
  // One walk of the change's few dozen fields for both parts, rather than one each.
  for (const name in change) {
    const value = change[name]
    if (value === undefined) continue
    if (RAW_FIELD_SET.has(name)) (raw ??= emptyDict())[name] = wrapBlobReferences(value, blobs)
    else if (STACK_FIELD_SET.has(name)) (layout ??= emptyDict())[name] = value
  }
  fig.rawNodeFields = raw ?? EMPTY_DICT
  source.format = 'fig'
  source.id = guidText(change.guid)
  source.orderKey = text(rec(change.parentIndex)?.position)
  fig.rawSize = size ? { x: num(size.x, 0), y: num(size.y, 0) } : null
  fig.rawTransform = kiwiMatrix(change.transform)
  fig.layout = layout ?? EMPTY_DICT
  if (symbolData?.symbolOverrides !== undefined) fig.symbolOverrides = list(wrapBlobReferences(symbolData.symbolOverrides, blobs))
  if (change.componentPropAssignments !== undefined) {
    fig.componentPropAssignments = list(wrapBlobReferences(change.componentPropAssignments, blobs))
  }
  if (change.derivedSymbolData !== undefined) fig.derivedSymbolData = list(wrapBlobReferences(change.derivedSymbolData, blobs))
  fig.derivedSymbolDataLayoutVersion = num(change.derivedSymbolDataLayoutVersion, null)
  fig.uniformScaleFactor = num(symbolData?.uniformScaleFactor, null)
}
