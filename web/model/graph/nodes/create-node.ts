import { setOwn } from '../copying/deep-copy'
import { EMPTY_DICT } from './dict'
import { BLACK, DEFAULT_FONT_FAMILY } from './editor-constants'
import { initialOverrides, ownOverridesIfInstance } from '../components/instance-overrides'
import type { NodeChanges, NodeSource, SceneNode, SceneNodeType } from './node-types'

/** Every node type, in the order the model lists them. */
export const SCENE_NODE_TYPES: readonly SceneNodeType[] = [
  'CANVAS',
  'FRAME',
  'GROUP',
  'SECTION',
  'RECTANGLE',
  'ROUNDED_RECTANGLE',
  'ELLIPSE',
  'LINE',
  'STAR',
  'POLYGON',
  'VECTOR',
  'TEXT',
  'BOOLEAN_OPERATION',
  'COMPONENT',
  'COMPONENT_SET',
  'INSTANCE',
  'CONNECTOR',
  'SHAPE_WITH_TEXT',
]

/** Types that may have children. */
export const CONTAINER_TYPES: ReadonlySet<string> = new Set<SceneNodeType>([
  'CANVAS',
  'FRAME',
  'GROUP',
  'BOOLEAN_OPERATION',
  'SECTION',
  'COMPONENT',
  'COMPONENT_SET',
  'INSTANCE',
])

/** The type with its first character kept and the rest lower-cased: "BOOLEAN_OPERATION" → "Boolean_operation". */
export function defaultNodeName(type: string): string {
  return type.slice(0, 1) + type.slice(1).toLowerCase()
}

// Read for every new node, and a document builds many: made once per known type.
const defaultNames = new Map<string, string>(SCENE_NODE_TYPES.map((type) => [type, defaultNodeName(type)]))

function cachedDefaultName(type: SceneNodeType): string {
  return defaultNames.get(type) ?? defaultNodeName(type)
}

// Every new node's empty lists are this one frozen list: a document holds tens of thousands of nodes with
// some twenty lists each, and an edit gives a node a new list rather than changing the one it has.
const EMPTY_LIST: readonly never[] = Object.freeze([])

export function createNodeSource(): NodeSource {
  return {
    format: null,
    id: null,
    orderKey: null,
    editedFields: EMPTY_LIST,
    fig: {
      rawSize: null,
      rawTransform: null,
      rawNodeFields: EMPTY_DICT,
      layout: null,
      symbolOverrides: EMPTY_LIST,
      componentPropAssignments: EMPTY_LIST,
      derivedSymbolData: EMPTY_LIST,
      derivedSymbolDataLayoutVersion: null,
      uniformScaleFactor: null,
    },
  }
}

/**
 * Writes every field of a new node in one fixed order: each at its default, or as `from` has it (a shallow copy).
 * A constructor rather than a literal or a spread: V8 keeps a literal of 128 fields or more as a dictionary and
 * copies a record of this size through its runtime (Chromium: ~20 µs a node), JavaScriptCore turns an object into
 * a dictionary when fields are added after a literal of this size; a constructor's writes give every engine one
 * shape with fast fields.
 */
const NodeRecord = function (this: Record<keyof SceneNode, unknown>, id: string, type: SceneNodeType, from?: SceneNode) {
  this.id = id
  this.type = type
  this.name = from === undefined ? cachedDefaultName(type) : from.name
  this.parentId = from === undefined ? null : from.parentId
  this.childIds = from === undefined ? [] : from.childIds
  this.internalOnly = from === undefined ? false : from.internalOnly
  this.expanded = from === undefined ? true : from.expanded
  this.source = from === undefined ? createNodeSource() : from.source
  this.x = from === undefined ? 0 : from.x
  this.y = from === undefined ? 0 : from.y
  this.width = from === undefined ? 100 : from.width
  this.height = from === undefined ? 100 : from.height
  this.rotation = from === undefined ? 0 : from.rotation
  this.flipX = from === undefined ? false : from.flipX
  this.flipY = from === undefined ? false : from.flipY
  this.derivedLayout = from === undefined ? null : from.derivedLayout
  this.fills = from === undefined ? (type === 'TEXT' ? [{ type: 'SOLID', color: { ...BLACK }, opacity: 1, visible: true }] : EMPTY_LIST) : from.fills
  this.strokes = from === undefined ? EMPTY_LIST : from.strokes
  this.effects = from === undefined ? EMPTY_LIST : from.effects
  this.opacity = from === undefined ? 1 : from.opacity
  this.blendMode = from === undefined ? 'PASS_THROUGH' : from.blendMode
  this.visible = from === undefined ? true : from.visible
  this.locked = from === undefined ? false : from.locked
  this.isMask = from === undefined ? false : from.isMask
  this.maskType = from === undefined ? 'ALPHA' : from.maskType
  this.maskIsOutline = from === undefined ? false : from.maskIsOutline
  this.clipsContent = from === undefined ? false : from.clipsContent
  this.layoutGrids = from === undefined ? EMPTY_LIST : from.layoutGrids
  this.guides = from === undefined ? EMPTY_LIST : from.guides
  this.exportSettings = from === undefined ? EMPTY_LIST : from.exportSettings
  this.fillStyleId = from === undefined ? null : from.fillStyleId
  this.strokeStyleId = from === undefined ? null : from.strokeStyleId
  this.textStyleId = from === undefined ? null : from.textStyleId
  this.effectStyleId = from === undefined ? null : from.effectStyleId
  this.gridStyleId = from === undefined ? null : from.gridStyleId
  this.sharedStyleType = from === undefined ? null : from.sharedStyleType
  this.cornerRadius = from === undefined ? 0 : from.cornerRadius
  this.topLeftRadius = from === undefined ? 0 : from.topLeftRadius
  this.topRightRadius = from === undefined ? 0 : from.topRightRadius
  this.bottomRightRadius = from === undefined ? 0 : from.bottomRightRadius
  this.bottomLeftRadius = from === undefined ? 0 : from.bottomLeftRadius
  this.independentCorners = from === undefined ? false : from.independentCorners
  this.cornerSmoothing = from === undefined ? 0 : from.cornerSmoothing
  this.strokeCap = from === undefined ? 'NONE' : from.strokeCap
  this.strokeJoin = from === undefined ? 'MITER' : from.strokeJoin
  this.strokeMiterLimit = from === undefined ? 4 : from.strokeMiterLimit
  this.dashPattern = from === undefined ? EMPTY_LIST : from.dashPattern
  this.borderTopWeight = from === undefined ? 0 : from.borderTopWeight
  this.borderRightWeight = from === undefined ? 0 : from.borderRightWeight
  this.borderBottomWeight = from === undefined ? 0 : from.borderBottomWeight
  this.borderLeftWeight = from === undefined ? 0 : from.borderLeftWeight
  this.independentStrokeWeights = from === undefined ? false : from.independentStrokeWeights
  this.layoutMode = from === undefined ? 'NONE' : from.layoutMode
  this.layoutDirection = from === undefined ? 'AUTO' : from.layoutDirection
  this.layoutWrap = from === undefined ? 'NO_WRAP' : from.layoutWrap
  this.primaryAxisAlign = from === undefined ? 'MIN' : from.primaryAxisAlign
  this.counterAxisAlign = from === undefined ? 'MIN' : from.counterAxisAlign
  this.primaryAxisSizing = from === undefined ? 'FIXED' : from.primaryAxisSizing
  this.counterAxisSizing = from === undefined ? 'FIXED' : from.counterAxisSizing
  this.itemSpacing = from === undefined ? 0 : from.itemSpacing
  this.counterAxisSpacing = from === undefined ? 0 : from.counterAxisSpacing
  this.counterAxisAlignContent = from === undefined ? 'AUTO' : from.counterAxisAlignContent
  this.paddingTop = from === undefined ? 0 : from.paddingTop
  this.paddingRight = from === undefined ? 0 : from.paddingRight
  this.paddingBottom = from === undefined ? 0 : from.paddingBottom
  this.paddingLeft = from === undefined ? 0 : from.paddingLeft
  this.itemReverseZIndex = from === undefined ? false : from.itemReverseZIndex
  this.strokesIncludedInLayout = from === undefined ? false : from.strokesIncludedInLayout
  this.gridTemplateColumns = from === undefined ? EMPTY_LIST : from.gridTemplateColumns
  this.gridTemplateRows = from === undefined ? EMPTY_LIST : from.gridTemplateRows
  this.gridColumnGap = from === undefined ? 0 : from.gridColumnGap
  this.gridRowGap = from === undefined ? 0 : from.gridRowGap
  this.gridPosition = from === undefined ? null : from.gridPosition
  this.layoutPositioning = from === undefined ? 'AUTO' : from.layoutPositioning
  this.layoutGrow = from === undefined ? 0 : from.layoutGrow
  this.layoutAlignSelf = from === undefined ? 'AUTO' : from.layoutAlignSelf
  this.minWidth = from === undefined ? null : from.minWidth
  this.maxWidth = from === undefined ? null : from.maxWidth
  this.minHeight = from === undefined ? null : from.minHeight
  this.maxHeight = from === undefined ? null : from.maxHeight
  this.horizontalConstraint = from === undefined ? 'MIN' : from.horizontalConstraint
  this.verticalConstraint = from === undefined ? 'MIN' : from.verticalConstraint
  this.text = from === undefined ? '' : from.text
  this.fontSize = from === undefined ? 14 : from.fontSize
  this.fontFamily = from === undefined ? DEFAULT_FONT_FAMILY : from.fontFamily
  this.fontWeight = from === undefined ? 400 : from.fontWeight
  this.italic = from === undefined ? false : from.italic
  this.textAlignHorizontal = from === undefined ? 'LEFT' : from.textAlignHorizontal
  this.textAlignVertical = from === undefined ? 'TOP' : from.textAlignVertical
  this.textAutoResize = from === undefined ? 'NONE' : from.textAutoResize
  this.textDirection = from === undefined ? 'AUTO' : from.textDirection
  this.textLanguage = from === undefined ? null : from.textLanguage
  this.leadingTrim = from === undefined ? 'NONE' : from.leadingTrim
  this.lineHeight = from === undefined ? null : from.lineHeight
  this.letterSpacing = from === undefined ? 0 : from.letterSpacing
  this.textCase = from === undefined ? 'ORIGINAL' : from.textCase
  this.textDecoration = from === undefined ? 'NONE' : from.textDecoration
  this.textDecorationStyle = from === undefined ? 'SOLID' : from.textDecorationStyle
  this.textDecorationThickness = from === undefined ? null : from.textDecorationThickness
  this.textDecorationFills = from === undefined ? EMPTY_LIST : from.textDecorationFills
  this.textDecorationSkipInk = from === undefined ? true : from.textDecorationSkipInk
  this.textUnderlineOffset = from === undefined ? null : from.textUnderlineOffset
  this.maxLines = from === undefined ? null : from.maxLines
  this.textTruncation = from === undefined ? 'DISABLED' : from.textTruncation
  this.styleRuns = from === undefined ? EMPTY_LIST : from.styleRuns
  this.fontVariations = from === undefined ? EMPTY_LIST : from.fontVariations
  this.fontFeatures = from === undefined ? EMPTY_LIST : from.fontFeatures
  this.autoRename = from === undefined ? true : from.autoRename
  this.textPicture = from === undefined ? null : from.textPicture
  this.derivedTextGlyphs = from === undefined ? null : from.derivedTextGlyphs
  this.textPathData = from === undefined ? null : from.textPathData
  this.textPathBox = from === undefined ? null : from.textPathBox
  this.vectorNetwork = from === undefined ? null : from.vectorNetwork
  this.handleMirroring = from === undefined ? 'NONE' : from.handleMirroring
  this.fillGeometry = from === undefined ? EMPTY_LIST : from.fillGeometry
  this.strokeGeometry = from === undefined ? EMPTY_LIST : from.strokeGeometry
  this.arcData = from === undefined ? null : from.arcData
  this.pointCount = from === undefined ? 5 : from.pointCount
  this.starInnerRadius = from === undefined ? 0.38 : from.starInnerRadius
  this.componentId = from === undefined ? null : from.componentId
  this.instanceOverrides = from === undefined ? initialOverrides(type) : from.instanceOverrides
  this.componentPropertyDefinitions = from === undefined ? EMPTY_LIST : from.componentPropertyDefinitions
  this.componentPropertyReferences = from === undefined ? EMPTY_LIST : from.componentPropertyReferences
  this.componentPropertyAssignments = from === undefined ? EMPTY_DICT : from.componentPropertyAssignments
  this.componentPropertyValues = from === undefined ? EMPTY_DICT : from.componentPropertyValues
  this.componentKey = from === undefined ? null : from.componentKey
  this.sourceLibraryKey = from === undefined ? null : from.sourceLibraryKey
  this.publishId = from === undefined ? null : from.publishId
  this.overrideKey = from === undefined ? null : from.overrideKey
  this.sharedSymbolVersion = from === undefined ? null : from.sharedSymbolVersion
  this.publishedVersion = from === undefined ? null : from.publishedVersion
  this.librarySource = from === undefined ? null : from.librarySource
  this.isPublishable = from === undefined ? false : from.isPublishable
  this.isSymbolPublishable = from === undefined ? false : from.isSymbolPublishable
  this.symbolDescription = from === undefined ? '' : from.symbolDescription
  this.symbolLinks = from === undefined ? EMPTY_LIST : from.symbolLinks
  this.variantPropSpecs = from === undefined ? EMPTY_LIST : from.variantPropSpecs
  this.boundVariables = from === undefined ? EMPTY_DICT : from.boundVariables
  this.variableModes = from === undefined ? EMPTY_DICT : from.variableModes
  this.pluginData = from === undefined ? EMPTY_LIST : from.pluginData
  this.pluginRelaunchData = from === undefined ? EMPTY_LIST : from.pluginRelaunchData
} as unknown as new (id: string, type: SceneNodeType, from?: SceneNode) => SceneNode
// Nodes are plain records: made by the constructor, their prototype is still the plain object's.
NodeRecord.prototype = Object.prototype

const NODE_FIELDS = Object.keys(new NodeRecord('', 'FRAME'))

/** Whether the node's fields are exactly a node record's, in their order. */
function hasRecordFields(node: object): boolean {
  // Walked rather than listed: a list of some 140 keys for every node an instance copies is garbage.
  let i = 0
  for (const field in node) if (field !== NODE_FIELDS[i++]) return false
  return i === NODE_FIELDS.length
}

/** A new record with the node's own fields and values (shallow), in their order. */
export function cloneNodeRecord(node: SceneNode): SceneNode {
  // A node with fields of its own type (a boolean operation's, a text path's) is copied the generic way.
  return hasRecordFields(node) ? new NodeRecord(node.id, node.type, node) : { ...node }
}

/**
 * A new, unregistered node with every field at its default and the overrides laid over them
 * (shallowly: the caller's lists become the node's). The id source is called exactly once, first.
 */
export function createSceneNode(idSource: () => string, type: SceneNodeType, overrides?: NodeChanges): SceneNode {
  const node = new NodeRecord(idSource(), type)
  if (overrides === undefined) return node
  const record = node as unknown as Record<string, unknown>
  for (const key of Object.keys(overrides)) setOwn(record, key, (overrides as Record<string, unknown>)[key])
  ownOverridesIfInstance(node)
  return node
}
