import type { Dict } from '../../../model/graph/basic-types'
import { emptyDict } from '../../../model/graph/dict'
import type { NodeSource } from '../../../model/graph/node-types'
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

/** A deep copy of kept data with every blob index replaced by the blob it names. */
export function wrapBlobReferences(value: unknown, blobs: Uint8Array[]): unknown {
  if (Array.isArray(value)) return value.map((item) => wrapBlobReferences(item, blobs))
  if (value instanceof Uint8Array) return value.slice()
  if (value === null || typeof value !== 'object') return value
  const out: Rec = Object.create(null)
  for (const [key, item] of Object.entries(value)) {
    const blob = (key === 'commandsBlob' || key === 'vectorNetworkBlob') && typeof item === 'number' ? blobs[item] : undefined
    out[key] = blob ? { [BLOB_REFERENCE_KEY]: blob } : wrapBlobReferences(item, blobs)
  }
  return out
}

export function rawFieldsOf(change: Rec, names: readonly string[], blobs: Uint8Array[]): Dict<unknown> {
  const out = emptyDict<unknown>()
  for (const name of names) if (change[name] !== undefined) out[name] = wrapBlobReferences(change[name], blobs)
  return out
}

export function nodeSourceOf(change: Rec, blobs: Uint8Array[]): NodeSource {
  const size = rec(change.size)
  const layout = emptyDict<unknown>()
  for (const name of STACK_FIELDS) if (change[name] !== undefined) layout[name] = change[name]
  const symbolData = rec(change.symbolData)
  return {
    format: 'fig',
    id: guidText(change.guid),
    orderKey: text(rec(change.parentIndex)?.position),
    editedFields: [],
    fig: {
      rawSize: size ? { x: num(size.x, 0), y: num(size.y, 0) } : null,
      rawTransform: kiwiMatrix(change.transform),
      rawNodeFields: rawFieldsOf(change, RAW_NODE_FIELDS, blobs),
      layout,
      symbolOverrides: list(wrapBlobReferences(symbolData?.symbolOverrides, blobs)),
      componentPropAssignments: list(wrapBlobReferences(change.componentPropAssignments, blobs)),
      derivedSymbolData: list(wrapBlobReferences(change.derivedSymbolData, blobs)),
      derivedSymbolDataLayoutVersion: num(change.derivedSymbolDataLayoutVersion, null),
      uniformScaleFactor: num(symbolData?.uniformScaleFactor, null),
    },
  }
}
