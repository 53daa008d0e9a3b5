import { setOwn } from '../copying/deep-copy'
import { emptyDict } from './dict'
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
      rawNodeFields: emptyDict(),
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
 * Writes every field of a new node, each at its default, in one fixed order. A constructor rather than a copy of
 * one record or a literal: V8 keeps a literal of 128 fields or more as a dictionary and copies a record of this
 * size field by field through its runtime (Chromium: ~25 µs a node), JavaScriptCore turns an object into a
 * dictionary when fields are added after a literal of this size; a constructor's writes give every engine one
 * shape with fast fields.
 */
const NodeRecord = function (this: Record<keyof SceneNode, unknown>, id: string, type: SceneNodeType) {
  this.id = id
  this.type = type
  this.name = cachedDefaultName(type)
  this.parentId = null
  this.childIds = []
  this.internalOnly = false
  this.expanded = true
  this.source = createNodeSource()
  this.x = 0
  this.y = 0
  this.width = 100
  this.height = 100
  this.rotation = 0
  this.flipX = false
  this.flipY = false
  this.derivedLayout = null
  this.fills = type === 'TEXT' ? [{ type: 'SOLID', color: { ...BLACK }, opacity: 1, visible: true }] : EMPTY_LIST
  this.strokes = EMPTY_LIST
  this.effects = EMPTY_LIST
  this.opacity = 1
  this.blendMode = 'PASS_THROUGH'
  this.visible = true
  this.locked = false
  this.isMask = false
  this.maskType = 'ALPHA'
  this.maskIsOutline = false
  this.clipsContent = false
  this.layoutGrids = EMPTY_LIST
  this.guides = EMPTY_LIST
  this.exportSettings = EMPTY_LIST
  this.fillStyleId = null
  this.strokeStyleId = null
  this.textStyleId = null
  this.effectStyleId = null
  this.gridStyleId = null
  this.sharedStyleType = null
  this.cornerRadius = 0
  this.topLeftRadius = 0
  this.topRightRadius = 0
  this.bottomRightRadius = 0
  this.bottomLeftRadius = 0
  this.independentCorners = false
  this.cornerSmoothing = 0
  this.strokeCap = 'NONE'
  this.strokeJoin = 'MITER'
  this.strokeMiterLimit = 4
  this.dashPattern = EMPTY_LIST
  this.borderTopWeight = 0
  this.borderRightWeight = 0
  this.borderBottomWeight = 0
  this.borderLeftWeight = 0
  this.independentStrokeWeights = false
  this.layoutMode = 'NONE'
  this.layoutDirection = 'AUTO'
  this.layoutWrap = 'NO_WRAP'
  this.primaryAxisAlign = 'MIN'
  this.counterAxisAlign = 'MIN'
  this.primaryAxisSizing = 'FIXED'
  this.counterAxisSizing = 'FIXED'
  this.itemSpacing = 0
  this.counterAxisSpacing = 0
  this.counterAxisAlignContent = 'AUTO'
  this.paddingTop = 0
  this.paddingRight = 0
  this.paddingBottom = 0
  this.paddingLeft = 0
  this.itemReverseZIndex = false
  this.strokesIncludedInLayout = false
  this.gridTemplateColumns = EMPTY_LIST
  this.gridTemplateRows = EMPTY_LIST
  this.gridColumnGap = 0
  this.gridRowGap = 0
  this.gridPosition = null
  this.layoutPositioning = 'AUTO'
  this.layoutGrow = 0
  this.layoutAlignSelf = 'AUTO'
  this.minWidth = null
  this.maxWidth = null
  this.minHeight = null
  this.maxHeight = null
  this.horizontalConstraint = 'MIN'
  this.verticalConstraint = 'MIN'
  this.text = ''
  this.fontSize = 14
  this.fontFamily = DEFAULT_FONT_FAMILY
  this.fontWeight = 400
  this.italic = false
  this.textAlignHorizontal = 'LEFT'
  this.textAlignVertical = 'TOP'
  this.textAutoResize = 'NONE'
  this.textDirection = 'AUTO'
  this.textLanguage = null
  this.leadingTrim = 'NONE'
  this.lineHeight = null
  this.letterSpacing = 0
  this.textCase = 'ORIGINAL'
  this.textDecoration = 'NONE'
  this.textDecorationStyle = 'SOLID'
  this.textDecorationThickness = null
  this.textDecorationFills = EMPTY_LIST
  this.textDecorationSkipInk = true
  this.textUnderlineOffset = null
  this.maxLines = null
  this.textTruncation = 'DISABLED'
  this.styleRuns = EMPTY_LIST
  this.fontVariations = EMPTY_LIST
  this.fontFeatures = EMPTY_LIST
  this.autoRename = true
  this.textPicture = null
  this.derivedTextGlyphs = null
  this.textPathData = null
  this.textPathBox = null
  this.vectorNetwork = null
  this.handleMirroring = 'NONE'
  this.fillGeometry = EMPTY_LIST
  this.strokeGeometry = EMPTY_LIST
  this.arcData = null
  this.pointCount = 5
  this.starInnerRadius = 0.38
  this.componentId = null
  this.instanceOverrides = initialOverrides(type)
  this.componentPropertyDefinitions = EMPTY_LIST
  this.componentPropertyReferences = EMPTY_LIST
  this.componentPropertyAssignments = emptyDict()
  this.componentPropertyValues = emptyDict()
  this.componentKey = null
  this.sourceLibraryKey = null
  this.publishId = null
  this.overrideKey = null
  this.sharedSymbolVersion = null
  this.publishedVersion = null
  this.librarySource = null
  this.isPublishable = false
  this.isSymbolPublishable = false
  this.symbolDescription = ''
  this.symbolLinks = EMPTY_LIST
  this.variantPropSpecs = EMPTY_LIST
  this.boundVariables = emptyDict()
  this.variableModes = emptyDict()
  this.pluginData = EMPTY_LIST
  this.pluginRelaunchData = EMPTY_LIST
} as unknown as new (id: string, type: SceneNodeType) => SceneNode
// Nodes are plain records: made by the constructor, their prototype is still the plain object's.
NodeRecord.prototype = Object.prototype

/**
 * A new, unregistered node with every field at its default and the overrides laid over them
 * (shallowly: the caller's lists become the node's). The id source is called exactly once, first.
 */
export function createSceneNode(idSource: () => string, type: SceneNodeType, overrides: NodeChanges = {}): SceneNode {
  const node = new NodeRecord(idSource(), type)
  const record = node as unknown as Record<string, unknown>
  for (const key of Object.keys(overrides)) setOwn(record, key, (overrides as Record<string, unknown>)[key])
  ownOverridesIfInstance(node)
  return node
}
