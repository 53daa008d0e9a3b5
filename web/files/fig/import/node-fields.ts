import type { NodeChanges, SceneNodeType, SharedStyleType } from '../../../model/graph/nodes/node-types'
import type { BlendMode, EffectType, StrokeCap, StrokeJoin } from '../../../model/graph/nodes/paint-types'
import type { DerivedTextGlyph } from '../../../model/graph/nodes/text-types'
import { DEFAULT_FONT_FAMILY } from '../../../model/graph/nodes/editor-constants'
import { propertyAssignmentsOf, propertyDefinitionsOf, propertyReferencesOf, variantSpecsOf, variantValuesOf } from './component-fields'
import { blobAt, geometryOf, vectorNetworkOf } from './geometry'
import { guidText, kiwiColor, list, num, oneOf, rec, text, type Rec } from './kiwi-values'
import { boundVariablesOf, exportSettingsOf, guidesOf, librarySourceOf, variableModesOf } from './node-extras'
import { nodeSourceOf } from './node-source'
import { copyChanged, defaultFields, NO_DEFAULTS } from '../sparse-fields'
import { ownPluginData } from './own-plugin-data'
import { fileToFills, fileToStrokes, type ColorVariableResolver } from './paints'
import { placementOf } from './placement'
import { layoutFieldsOf } from './layout-fields'
import { textPathFieldsOf } from './text-path'
import {
  DEFAULT_FONT_SIZE,
  fontFeaturesOf,
  fontFromName,
  fontVariationsOf,
  letterSpacingOf,
  lineHeightOf,
  styleRunsOf,
  textDecorationOf,
} from './text-fields'

/** What the document holds besides its nodes: no scene node is made for these. */
export const NON_NODE_TYPES = new Set(['DOCUMENT', 'VARIABLE', 'VARIABLE_SET'])

const SAME_TYPES = new Set([
  'RECTANGLE', 'ROUNDED_RECTANGLE', 'ELLIPSE', 'TEXT', 'LINE', 'STAR', 'VECTOR', 'BOOLEAN_OPERATION', 'GROUP',
  'SECTION', 'INSTANCE', 'CONNECTOR', 'SHAPE_WITH_TEXT', 'COMPONENT_SET',
])

export function sceneTypeOf(change: Rec): SceneNodeType {
  const type = text(change.type)
  if (type === 'FRAME') {
    const isVariantSet =
      list(change.componentPropDefs).some((def) => rec(def)?.type === 'VARIANT') ||
      ownPluginData(change, 'nodeType') === 'COMPONENT_SET'
    if (isVariantSet) return 'COMPONENT_SET'
    if (change.resizeToFit === true && (change.stackMode === undefined || change.stackMode === 'NONE')) return 'GROUP'
    return 'FRAME'
  }
  if (type === 'REGULAR_POLYGON') return 'POLYGON'
  if (type === 'SYMBOL' || type === 'COMPONENT') return 'COMPONENT'
  if (type === 'TEXT_PATH') return 'TEXT'
  if (type && SAME_TYPES.has(type)) return type as SceneNodeType
  return 'RECTANGLE'
}

export interface FieldContext {
  blobs: Uint8Array[]
  resolveColor?: ColorVariableResolver
}

const nullableText = (value: unknown) => text(value)

function derivedGlyphs(change: Rec, blobs: Uint8Array[]): DerivedTextGlyph[] | null {
  const glyphs = rec(change.derivedTextData)?.glyphs
  if (!Array.isArray(glyphs)) return null
  const out: DerivedTextGlyph[] = []
  for (const entry of glyphs) {
    const glyph = rec(entry)
    const blob = blobAt(blobs, glyph?.commandsBlob)
    if (!glyph || !blob) continue
    const position = rec(glyph.position)
    out.push({
      commandsBlob: blob,
      x: num(position?.x, 0),
      y: num(position?.y, 0),
      fontSize: num(glyph.fontSize, 0),
      rotation: num(glyph.rotation, 0),
    })
  }
  return out
}

function textFields(change: Rec, context: FieldContext): NodeChanges {
  const fontSize = num(change.fontSize, DEFAULT_FONT_SIZE)
  const baseline = num(rec(list(rec(change.derivedTextData)?.baselines)[0])?.lineHeight, null)
  const layoutSize = rec(rec(change.derivedTextData)?.layoutSize)
  const font = fontFromName(change.fontName)
  return {
    text: text(rec(change.textData)?.characters) ?? '',
    fontSize,
    fontFamily: font.fontFamily ?? DEFAULT_FONT_FAMILY,
    fontWeight: font.fontWeight ?? 400,
    italic: font.italic ?? false,
    textAlignHorizontal: oneOf(change.textAlignHorizontal, ['LEFT', 'CENTER', 'RIGHT', 'JUSTIFIED'] as const, 'LEFT'),
    textAlignVertical: oneOf(change.textAlignVertical, ['TOP', 'CENTER', 'BOTTOM'] as const, 'TOP'),
    textAutoResize: oneOf(change.textAutoResize, ['NONE', 'WIDTH_AND_HEIGHT', 'HEIGHT', 'TRUNCATE'] as const, 'NONE'),
    textCase: oneOf(change.textCase, ['ORIGINAL', 'UPPER', 'LOWER', 'TITLE'] as const, 'ORIGINAL'),
    textDecoration: textDecorationOf(change.textDecoration),
    textDecorationStyle: oneOf(change.textDecorationStyle, ['SOLID', 'DOTTED', 'WAVY'] as const, 'SOLID'),
    textDecorationThickness: num(rec(change.textDecorationThickness)?.value, null),
    textUnderlineOffset: num(rec(change.textUnderlineOffset)?.value, null),
    textDecorationFills: fileToFills(change.textDecorationFillPaints, context.resolveColor),
    textDecorationSkipInk: change.textDecorationSkipInk !== false,
    leadingTrim: oneOf(change.leadingTrim, ['CAP_HEIGHT'] as const, 'NONE'),
    lineHeight: baseline ?? lineHeightOf(change.lineHeight, fontSize),
    letterSpacing: letterSpacingOf(change.letterSpacing, fontSize),
    maxLines: num(change.maxLines, null),
    styleRuns: styleRunsOf(change.textData, fontSize, context.resolveColor),
    fontVariations: fontVariationsOf(change.fontVariations),
    fontFeatures: fontFeaturesOf(change),
    textTruncation: change.textTruncation === 'ENDING' ? 'ENDING' : 'DISABLED',
    textDirection: ownPluginData(change, 'textDirection') === 'RTL' ? 'RTL' : 'AUTO',
    derivedTextGlyphs: derivedGlyphs(change, context.blobs),
    ...(layoutSize ? { derivedLayout: { width: num(layoutSize.x, 0), height: num(layoutSize.y, 0) } } : {}),
  }
}

const STYLE_TYPES = ['FILL', 'TEXT', 'EFFECT', 'GRID'] as const
const CONSTRAINTS = ['CENTER', 'MAX', 'STRETCH', 'SCALE'] as const

function styleIdText(value: unknown): string | null {
  return guidText(rec(value)?.guid)
}

/** An auto-layout frame that hugs its content and paints something keeps the box the file laid out. */
function hugBox(change: Rec, fields: NodeChanges) {
  const auto = fields.layoutMode === 'HORIZONTAL' || fields.layoutMode === 'VERTICAL'
  const hugs = fields.primaryAxisSizing === 'HUG' || fields.counterAxisSizing === 'HUG'
  const paints = [...list(change.fillPaints), ...list(change.strokePaints)].some((paint) => rec(paint)?.visible !== false)
  if (!auto || !hugs || !paints) return null
  const transform = rec(change.transform)
  const size = rec(change.size)
  return { x: num(transform?.m02, 0), y: num(transform?.m12, 0), width: num(size?.x, 100), height: num(size?.y, 100) }
}

/** Maps one node change onto scene-node fields (the type included); unknown values take defaults. */
export function nodeFieldsOf(change: Rec, context: FieldContext): NodeChanges & { type: SceneNodeType } {
  const { type, fields } = sceneNodeOf(change, context)
  return Object.assign(fields, { type })
}

/**
 * The scene type and the other fields of a node change, apart, ready for `createNode`. `sparse`
 * leaves out values equal to the new node's defaults: a document has many nodes, and a record with
 * only the fields that differ is much cheaper to build and to apply.
 */
export function sceneNodeOf(
  change: Rec,
  context: FieldContext,
  options: { sparse?: boolean } = {},
): { type: SceneNodeType; fields: NodeChanges } {
  const type = sceneTypeOf(change)
  const { blobs, resolveColor } = context
  const placement = placementOf(change.size, change.transform)
  const network = vectorNetworkOf(change, blobs)
  const cornerRadius = num(change.cornerRadius, 0)
  const strokeCap = (text(change.strokeCap) ?? 'NONE') as StrokeCap
  const strokeJoin = (text(change.strokeJoin) ??
    network?.vertices.find((vertex) => vertex.strokeJoin)?.strokeJoin ??
    'MITER') as StrokeJoin
  const dashPattern = list(change.dashPattern).filter((value): value is number => typeof value === 'number')
  const sharedStyleType = STYLE_TYPES.includes(change.styleType as never) ? (change.styleType as SharedStyleType) : null
  const definitions = propertyDefinitionsOf(change.componentPropDefs)
  const variantPropSpecs = variantSpecsOf(change.variantPropSpecs)
  const name = text(change.name) ?? type
  const minSize = rec(rec(change.minSize)?.value)
  const maxSize = rec(rec(change.maxSize)?.value)
  const positive = (value: unknown) => { const n = num(value, null); return n !== null && n > 0 ? n : null }
  const nonNegative = (value: unknown) => { const n = num(value, null); return n !== null && n >= 0 ? n : null }
  const arc = rec(change.arcData)
  const fields: NodeChanges = {}
  const base: NodeChanges = {
    name,
    source: nodeSourceOf(change, blobs),
    opacity: num(change.opacity, 1),
    visible: change.visible !== false,
    locked: change.locked === true,
    blendMode: (text(change.blendMode) ?? 'PASS_THROUGH') as BlendMode,
    fills: fileToFills(change.fillPaints, resolveColor),
    strokes: fileToStrokes(
      change.strokePaints,
      { strokeWeight: change.strokeWeight, strokeAlign: change.strokeAlign, cap: strokeCap, join: strokeJoin, dashPattern },
      resolveColor,
    ),
    effects: list(change.effects).map((value) => {
      const effect = rec(value) ?? {}
      const offset = rec(effect.offset)
      return {
        type: text(effect.type) as EffectType,
        color: kiwiColor(effect.color),
        offset: { x: num(offset?.x, 0), y: num(offset?.y, 0) },
        radius: num(effect.radius, 0),
        spread: num(effect.spread, 0),
        visible: effect.visible !== false,
        blendMode: (text(effect.blendMode) ?? 'NORMAL') as BlendMode,
        showShadowBehindNode: effect.showShadowBehindNode !== false,
      }
    }),
    layoutGrids: Array.isArray(change.layoutGrids) ? structuredClone(change.layoutGrids) : [],
    guides: guidesOf(change.guides),
    fillStyleId: styleIdText(change.styleIdForFill),
    strokeStyleId: styleIdText(change.styleIdForStrokeFill),
    textStyleId: styleIdText(change.styleIdForText),
    effectStyleId: styleIdText(change.styleIdForEffect),
    gridStyleId: styleIdText(change.styleIdForGrid),
    sharedStyleType,
    cornerRadius,
    topLeftRadius: num(change.rectangleTopLeftCornerRadius, cornerRadius),
    topRightRadius: num(change.rectangleTopRightCornerRadius, cornerRadius),
    bottomRightRadius: num(change.rectangleBottomRightCornerRadius, cornerRadius),
    bottomLeftRadius: num(change.rectangleBottomLeftCornerRadius, cornerRadius),
    independentCorners: change.rectangleCornerRadiiIndependent === true,
    cornerSmoothing: num(change.cornerSmoothing, 0),
    horizontalConstraint: oneOf(change.horizontalConstraint, CONSTRAINTS, 'MIN'),
    verticalConstraint: oneOf(change.verticalConstraint, CONSTRAINTS, 'MIN'),
    vectorNetwork: network,
    arcData: arc
      ? {
          startingAngle: num(arc.startingAngle, 0),
          endingAngle: num(arc.endingAngle, 2 * Math.PI),
          innerRadius: num(arc.innerRadius, 0),
        }
      : null,
    strokeCap,
    strokeJoin,
    dashPattern,
    borderTopWeight: num(change.borderTopWeight, 0),
    borderRightWeight: num(change.borderRightWeight, 0),
    borderBottomWeight: num(change.borderBottomWeight, 0),
    borderLeftWeight: num(change.borderLeftWeight, 0),
    independentStrokeWeights: change.borderStrokeWeightsIndependent === true,
    strokeMiterLimit: num(change.miterLimit, 4),
    minWidth: positive(minSize?.x),
    minHeight: positive(minSize?.y),
    maxWidth: nonNegative(maxSize?.x),
    maxHeight: nonNegative(maxSize?.y),
    isMask: change.mask === true,
    maskType: oneOf(change.maskType, ['VECTOR', 'LUMINANCE'] as const, 'ALPHA'),
    maskIsOutline: change.maskIsOutline === true,
    expanded: true,
    autoRename: change.autoRename !== false,
    boundVariables: boundVariablesOf(change),
    variableModes: variableModesOf(change),
    exportSettings: exportSettingsOf(change),
    pluginData: list(change.pluginData).map((value) => {
      const entry = rec(value)
      return { pluginId: text(entry?.pluginID) ?? '', key: text(entry?.key) ?? '', value: text(entry?.value) ?? '' }
    }),
    pluginRelaunchData: list(change.pluginRelaunchData).map((value) => {
      const entry = rec(value)
      return {
        pluginId: text(entry?.pluginID) ?? '',
        command: text(entry?.command) ?? '',
        message: text(entry?.message) ?? '',
        isDeleted: entry?.isDeleted === true,
      }
    }),
    librarySource: librarySourceOf(change),
    clipsContent: change.frameMaskDisabled === false && change.resizeToFit !== true,
    componentId: guidText(rec(change.symbolData)?.symbolID) ?? null,
    componentPropertyDefinitions: definitions,
    componentPropertyReferences: propertyReferencesOf(change.componentPropRefs),
    componentPropertyAssignments: propertyAssignmentsOf(change.componentPropAssignments),
    componentPropertyValues: variantValuesOf(variantPropSpecs, definitions, name),
    variantPropSpecs,
    componentKey: nullableText(change.componentKey),
    sourceLibraryKey: nullableText(change.sourceLibraryKey),
    sharedSymbolVersion: nullableText(change.sharedSymbolVersion),
    publishedVersion: nullableText(change.publishedVersion),
    publishId: guidText(change.publishID),
    overrideKey: guidText(change.overrideKey),
    isPublishable: change.isPublishable === true,
    isSymbolPublishable: change.isSymbolPublishable === true,
    symbolDescription: text(change.symbolDescription) ?? '',
    symbolLinks: list(change.symbolLinks).flatMap((value) => {
      const link = rec(value)
      const uri = text(link?.uri)
      return uri === null ? [] : [{ uri, displayName: text(link?.displayName) ?? '', displayText: text(link?.displayText) ?? '' }]
    }),
  }
  const defaults = options.sparse ? defaultFields(type) : NO_DEFAULTS
  copyChanged(fields, base, defaults)
  copyChanged(fields, placement, defaults)
  copyChanged(fields, layoutFieldsOf(change), defaults)
  copyChanged(fields, geometryOf(change, blobs, network, resolveColor), defaults)
  if (type === 'TEXT') copyChanged(fields, textFields(change, context), defaults)
  if (sharedStyleType) fields.internalOnly = true
  if (type === 'BOOLEAN_OPERATION') {
    const operation = change.booleanOperation
    fields.booleanOperation =
      operation === 'SUBTRACT' || operation === 'INTERSECT' ? operation : operation === 'EXCLUDE' || operation === 'XOR' ? 'EXCLUDE' : 'UNION'
  }
  const hug = hugBox(change, fields)
  if (hug) fields.derivedLayout = hug
  if (change.type === 'TEXT_PATH') Object.assign(fields, textPathFieldsOf(change, fields, blobs))
  return { type, fields }
}
