import type { SceneNode, SceneNodeType, SharedStyleType } from '../../../model/graph/nodes/node-types'
import type { BlendMode, EffectType, StrokeCap, StrokeJoin } from '../../../model/graph/nodes/paint-types'
import { createSceneNode } from '../../../model/graph/nodes/create-node'
import { sharedIfEmpty } from '../../../model/graph/nodes/dict'
import { propertyAssignmentsOf, propertyDefinitionsOf, propertyReferencesOf, variantSpecsOf, variantValuesOf } from './component-fields'
import { geometryOf, vectorNetworkOf } from './geometry'
import { guidText, kiwiColor, list, num, oneOf, rec, text, type Rec } from './kiwi-values'
import { boundVariablesOf, exportSettingsOf, guidesOf, librarySourceOf, variableModesOf } from './node-extras'
import { writeNodeSource } from './node-source'
import { ownPluginData } from './own-plugin-data'
import { fileToFills, fileToStrokes, type ColorVariableResolver } from './paints'
import { placementOf } from './placement'
import { layoutFieldsOf } from './layout-fields'
import { textPathFieldsOf } from './text-path'
import { writeTextFields } from './text-node-fields'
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
      change.isStateGroup === true ||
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

const STYLE_TYPES = ['FILL', 'TEXT', 'EFFECT', 'GRID'] as const
const CONSTRAINTS = ['CENTER', 'MAX', 'STRETCH', 'SCALE'] as const
const MAX_POINTS = 1000

function styleIdText(value: unknown): string | null {
  return guidText(rec(value)?.guid)
}

function positive(value: unknown): number | null {
  const n = num(value, null)
  return n !== null && n > 0 ? n : null
}

function nonNegative(value: unknown): number | null {
  const n = num(value, null)
  return n !== null && n >= 0 ? n : null
}

/** An auto-layout frame that hugs its content and paints something keeps the box the file laid out. */
function hugBox(change: Rec, node: SceneNode) {
  const auto = node.layoutMode === 'HORIZONTAL' || node.layoutMode === 'VERTICAL'
  const hugs = node.primaryAxisSizing === 'HUG' || node.counterAxisSizing === 'HUG'
  if (!auto || !hugs) return null
  const paints = [...list(change.fillPaints), ...list(change.strokePaints)].some((paint) => rec(paint)?.visible !== false)
  if (!paints) return null
  const transform = rec(change.transform)
  const size = rec(change.size)
  return { x: num(transform?.m02, 0), y: num(transform?.m12, 0), width: num(size?.x, 100), height: num(size?.y, 100) }
}

/** Paints, strokes and the stroke settings they share. */
function writePaintFields(node: SceneNode, change: Rec, context: FieldContext) {
  const { resolveColor } = context
  const cap = (text(change.strokeCap) ?? 'NONE') as StrokeCap
  const join = (text(change.strokeJoin) ??
    node.vectorNetwork?.vertices.find((vertex) => vertex.strokeJoin)?.strokeJoin ??
    'MITER') as StrokeJoin
  node.strokeCap = cap
  node.strokeJoin = join
  const dashPattern = change.dashPattern !== undefined ? list(change.dashPattern).filter((value): value is number => typeof value === 'number') : null
  if (dashPattern) node.dashPattern = dashPattern
  // A text node without paints has none, not the black of a new text.
  if (change.fillPaints !== undefined || node.type === 'TEXT') node.fills = fileToFills(change.fillPaints, resolveColor)
  if (change.strokePaints !== undefined) {
    const stroke = { strokeWeight: change.strokeWeight, strokeAlign: change.strokeAlign, cap, join, dashPattern: dashPattern ?? [] }
    node.strokes = fileToStrokes(change.strokePaints, stroke, resolveColor)
  }
  if (change.effects !== undefined) {
    node.effects = list(change.effects).map((value) => {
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
    })
  }
}

function writeShapeFields(node: SceneNode, change: Rec) {
  const cornerRadius = num(change.cornerRadius, 0)
  node.cornerRadius = cornerRadius
  node.topLeftRadius = num(change.rectangleTopLeftCornerRadius, cornerRadius)
  node.topRightRadius = num(change.rectangleTopRightCornerRadius, cornerRadius)
  node.bottomRightRadius = num(change.rectangleBottomRightCornerRadius, cornerRadius)
  node.bottomLeftRadius = num(change.rectangleBottomLeftCornerRadius, cornerRadius)
  node.independentCorners = change.rectangleCornerRadiiIndependent === true
  node.cornerSmoothing = num(change.cornerSmoothing, 0)
  const arc = rec(change.arcData)
  if (arc) {
    node.arcData = {
      startingAngle: num(arc.startingAngle, 0),
      endingAngle: num(arc.endingAngle, 2 * Math.PI),
      innerRadius: num(arc.innerRadius, 0),
    }
  }
  // Points of a star or polygon, and how far in a star's inner corners sit; sizes the outline code draws.
  const count = num(change.count, null)
  if (count !== null) node.pointCount = Math.min(MAX_POINTS, Math.max(3, Math.round(count)))
  const innerScale = num(change.starInnerScale, null)
  if (innerScale !== null) node.starInnerRadius = Math.min(1, Math.max(0, innerScale))
  node.borderTopWeight = num(change.borderTopWeight, 0)
  node.borderRightWeight = num(change.borderRightWeight, 0)
  node.borderBottomWeight = num(change.borderBottomWeight, 0)
  node.borderLeftWeight = num(change.borderLeftWeight, 0)
  node.independentStrokeWeights = change.borderStrokeWeightsIndependent === true
  node.strokeMiterLimit = num(change.miterLimit, 4)
  const minSize = rec(rec(change.minSize)?.value)
  const maxSize = rec(rec(change.maxSize)?.value)
  node.minWidth = positive(minSize?.x)
  node.minHeight = positive(minSize?.y)
  node.maxWidth = nonNegative(maxSize?.x)
  node.maxHeight = nonNegative(maxSize?.y)
  node.isMask = change.mask === true
  node.maskType = change.maskType === 'OUTLINE' ? 'VECTOR' : oneOf(change.maskType, ['VECTOR', 'LUMINANCE'] as const, 'ALPHA')
  node.maskIsOutline = change.maskIsOutline === true
  node.clipsContent = change.frameMaskDisabled === false && change.resizeToFit !== true
  node.horizontalConstraint = oneOf(change.horizontalConstraint, CONSTRAINTS, 'MIN')
  node.verticalConstraint = oneOf(change.verticalConstraint, CONSTRAINTS, 'MIN')
}

function writeComponentFields(node: SceneNode, change: Rec) {
  node.componentId = guidText(rec(change.symbolData)?.symbolID) ?? null
  if (change.componentPropDefs !== undefined) node.componentPropertyDefinitions = propertyDefinitionsOf(change.componentPropDefs)
  if (change.componentPropRefs !== undefined) node.componentPropertyReferences = propertyReferencesOf(change.componentPropRefs)
  if (change.componentPropAssignments !== undefined) {
    node.componentPropertyAssignments = sharedIfEmpty(propertyAssignmentsOf(change.componentPropAssignments))
  }
  if (change.variantPropSpecs !== undefined) node.variantPropSpecs = variantSpecsOf(change.variantPropSpecs)
  if (node.variantPropSpecs.length > 0 || node.name.includes('=')) {
    node.componentPropertyValues = sharedIfEmpty(variantValuesOf(node.variantPropSpecs, node.componentPropertyDefinitions, node.name))
  }
  node.componentKey = text(change.componentKey)
  node.sourceLibraryKey = text(change.sourceLibraryKey)
  node.sharedSymbolVersion = text(change.sharedSymbolVersion)
  node.publishedVersion = text(change.publishedVersion)
  node.publishId = guidText(change.publishID)
  node.overrideKey = guidText(change.overrideKey)
  node.isPublishable = change.isPublishable === true
  node.isSymbolPublishable = change.isSymbolPublishable === true
  node.symbolDescription = text(change.symbolDescription) ?? ''
  if (change.symbolLinks !== undefined) {
    node.symbolLinks = list(change.symbolLinks).flatMap((value) => {
      const link = rec(value)
      const uri = text(link?.uri)
      return uri === null ? [] : [{ uri, displayName: text(link?.displayName) ?? '', displayText: text(link?.displayText) ?? '' }]
    })
  }
}

/** Plugin data, variables, export settings, guides and the library a node came from. */
function writeAttachedFields(node: SceneNode, change: Rec) {
  const pluginData = change.pluginData
  if (pluginData !== undefined) {
    node.pluginData = list(pluginData).map((value) => {
      const entry = rec(value)
      return { pluginId: text(entry?.pluginID) ?? '', key: text(entry?.key) ?? '', value: text(entry?.value) ?? '' }
    })
    node.librarySource = librarySourceOf(change)
  }
  if (change.pluginRelaunchData !== undefined) {
    node.pluginRelaunchData = list(change.pluginRelaunchData).map((value) => {
      const entry = rec(value)
      return {
        pluginId: text(entry?.pluginID) ?? '',
        command: text(entry?.command) ?? '',
        message: text(entry?.message) ?? '',
        isDeleted: entry?.isDeleted === true,
      }
    })
  }
  if (pluginData !== undefined || change.variableConsumptionMap !== undefined || change.fillPaints !== undefined || change.strokePaints !== undefined) {
    node.boundVariables = sharedIfEmpty(boundVariablesOf(change))
  }
  if (change.variableModeBySetMap !== undefined) node.variableModes = sharedIfEmpty(variableModesOf(change))
  if (pluginData !== undefined || change.exportSettings !== undefined) node.exportSettings = exportSettingsOf(change)
  if (change.layoutGrids !== undefined) node.layoutGrids = Array.isArray(change.layoutGrids) ? structuredClone(change.layoutGrids) : []
  if (change.guides !== undefined) node.guides = guidesOf(change.guides)
}

/**
 * A new scene node from one node change, in one pass: each field is written onto the new record
 * once, and fields the change does not mention keep the record's own defaults. Unknown values take
 * defaults too.
 */
export function buildSceneNode(change: Rec, context: FieldContext, idSource: () => string): SceneNode {
  const type = sceneTypeOf(change)
  const node = createSceneNode(idSource, type)
  const { blobs, resolveColor } = context
  node.name = text(change.name) ?? type
  writeNodeSource(node.source, change, blobs)
  node.opacity = num(change.opacity, 1)
  node.visible = change.visible !== false
  node.locked = change.locked === true
  node.blendMode = (text(change.blendMode) ?? 'PASS_THROUGH') as BlendMode
  node.autoRename = change.autoRename !== false
  node.vectorNetwork = vectorNetworkOf(change, blobs)
  writePaintFields(node, change, context)
  writeShapeFields(node, change)
  const sharedStyleType = STYLE_TYPES.includes(change.styleType as never) ? (change.styleType as SharedStyleType) : null
  node.sharedStyleType = sharedStyleType
  node.fillStyleId = styleIdText(change.styleIdForFill)
  node.strokeStyleId = styleIdText(change.styleIdForStrokeFill)
  node.textStyleId = styleIdText(change.styleIdForText)
  node.effectStyleId = styleIdText(change.styleIdForEffect)
  node.gridStyleId = styleIdText(change.styleIdForGrid)
  writeComponentFields(node, change)
  writeAttachedFields(node, change)
  placementOf(change.size, change.transform, node)
  layoutFieldsOf(change, node)
  if (change.fillGeometry !== undefined || change.strokeGeometry !== undefined) {
    const geometry = geometryOf(change, blobs, node.vectorNetwork, resolveColor)
    node.fillGeometry = geometry.fillGeometry
    node.strokeGeometry = geometry.strokeGeometry
  }
  if (type === 'TEXT') writeTextFields(node, change, blobs, resolveColor)
  if (sharedStyleType) node.internalOnly = true
  if (type === 'BOOLEAN_OPERATION') {
    const operation = change.booleanOperation
    node.booleanOperation =
      operation === 'SUBTRACT' || operation === 'INTERSECT' ? operation : operation === 'EXCLUDE' || operation === 'XOR' ? 'EXCLUDE' : 'UNION'
  }
  const hug = hugBox(change, node)
  if (hug) node.derivedLayout = hug
  if (change.type === 'TEXT_PATH') Object.assign(node, textPathFieldsOf(change, node, blobs))
  return node
}

/** Every scene field one node change maps to, the type included; unknown values take defaults. */
export function nodeFieldsOf(change: Rec, context: FieldContext): SceneNode {
  return buildSceneNode(change, context, () => '')
}
