import type { Dict } from '../../../model/graph/nodes/basic-types'
import { emptyDict } from '../../../model/graph/nodes/dict'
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
  if (Array.isArray(value)) {
    let changed: unknown[] | null = null
    value.forEach((item, i) => {
      const wrapped = wrapBlobReferences(item, blobs)
      if (wrapped !== item) (changed ??= [...value])[i] = wrapped
    })
    return changed ?? value
  }
  let changed: Rec | null = null
  for (const [key, item] of Object.entries(value)) {
    const blob = (key === 'commandsBlob' || key === 'vectorNetworkBlob') && typeof item === 'number' ? blobs[item] : undefined
    const wrapped = blob ? { [BLOB_REFERENCE_KEY]: blob } : wrapBlobReferences(item, blobs)
    if (wrapped !== item) (changed ??= Object.assign(Object.create(null) as Rec, value))[key] = wrapped
  }
  return changed ?? value
}

const RAW_FIELD_SET: ReadonlySet<string> = new Set(RAW_NODE_FIELDS)
const STACK_FIELD_SET: ReadonlySet<string> = new Set(STACK_FIELDS)

/** The change's own fields among `names`, blob references wrapped. */
export function rawFieldsOf(change: Rec, names: ReadonlySet<string>, blobs: Uint8Array[]): Dict<unknown> {
  const out = emptyDict<unknown>()
  // A change holds a few dozen fields; walking them beats probing every name.
  for (const name in change) {
    if (names.has(name) && change[name] !== undefined) out[name] = wrapBlobReferences(change[name], blobs)
  }
  return out
}

export function nodeSourceOf(change: Rec, blobs: Uint8Array[]): NodeSource {
  const size = rec(change.size)
  const layout = emptyDict<unknown>()
  for (const name in change) if (STACK_FIELD_SET.has(name) && change[name] !== undefined) layout[name] = change[name]
  const symbolData = rec(change.symbolData)
  return {
    format: 'fig',
    id: guidText(change.guid),
    orderKey: text(rec(change.parentIndex)?.position),
    editedFields: [],
    fig: {
      rawSize: size ? { x: num(size.x, 0), y: num(size.y, 0) } : null,
      rawTransform: kiwiMatrix(change.transform),
      rawNodeFields: rawFieldsOf(change, RAW_FIELD_SET, blobs),
      layout,
      symbolOverrides: list(wrapBlobReferences(symbolData?.symbolOverrides, blobs)),
      componentPropAssignments: list(wrapBlobReferences(change.componentPropAssignments, blobs)),
      derivedSymbolData: list(wrapBlobReferences(change.derivedSymbolData, blobs)),
      derivedSymbolDataLayoutVersion: num(change.derivedSymbolDataLayoutVersion, null),
      uniformScaleFactor: num(symbolData?.uniformScaleFactor, null),
    },
  }
}
