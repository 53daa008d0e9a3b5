import { setOwn } from '../copying/deep-copy'
import { emptyDict } from './dict'
import { BLACK, DEFAULT_FONT_FAMILY } from './editor-constants'
import { initialOverrides, NO_OVERRIDES, ownOverridesIfInstance } from '../components/instance-overrides'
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

const EMPTY_DICT = Object.freeze(emptyDict<never>())

/** Every field at its default; the fields each node must own hold placeholders that every new node replaces. */
function nodeTemplate(): SceneNode {
  // One literal: JavaScriptCore keeps an object whose last fields were added after a literal of this size as a
  // dictionary, and then every copy and field read of each node made from it is many times slower.
  return {
    id: '',
    type: 'FRAME',
    name: '',
    parentId: null,
    childIds: EMPTY_LIST as never,
    internalOnly: false,
    expanded: true,
    source: null as never,
    x: 0,
    y: 0,
    width: 100,
    height: 100,
    rotation: 0,
    flipX: false,
    flipY: false,
    derivedLayout: null,
    fills: EMPTY_LIST,
    strokes: EMPTY_LIST,
    effects: EMPTY_LIST,
    opacity: 1,
    blendMode: 'PASS_THROUGH',
    visible: true,
    locked: false,
    isMask: false,
    maskType: 'ALPHA',
    maskIsOutline: false,
    clipsContent: false,
    layoutGrids: EMPTY_LIST,
    guides: EMPTY_LIST,
    exportSettings: EMPTY_LIST,
    fillStyleId: null,
    strokeStyleId: null,
    textStyleId: null,
    effectStyleId: null,
    gridStyleId: null,
    sharedStyleType: null,
    cornerRadius: 0,
    topLeftRadius: 0,
    topRightRadius: 0,
    bottomRightRadius: 0,
    bottomLeftRadius: 0,
    independentCorners: false,
    cornerSmoothing: 0,
    strokeCap: 'NONE',
    strokeJoin: 'MITER',
    strokeMiterLimit: 4,
    dashPattern: EMPTY_LIST,
    borderTopWeight: 0,
    borderRightWeight: 0,
    borderBottomWeight: 0,
    borderLeftWeight: 0,
    independentStrokeWeights: false,
    layoutMode: 'NONE',
    layoutDirection: 'AUTO',
    layoutWrap: 'NO_WRAP',
    primaryAxisAlign: 'MIN',
    counterAxisAlign: 'MIN',
    primaryAxisSizing: 'FIXED',
    counterAxisSizing: 'FIXED',
    itemSpacing: 0,
    counterAxisSpacing: 0,
    counterAxisAlignContent: 'AUTO',
    paddingTop: 0,
    paddingRight: 0,
    paddingBottom: 0,
    paddingLeft: 0,
    itemReverseZIndex: false,
    strokesIncludedInLayout: false,
    gridTemplateColumns: EMPTY_LIST,
    gridTemplateRows: EMPTY_LIST,
    gridColumnGap: 0,
    gridRowGap: 0,
    gridPosition: null,
    layoutPositioning: 'AUTO',
    layoutGrow: 0,
    layoutAlignSelf: 'AUTO',
    minWidth: null,
    maxWidth: null,
    minHeight: null,
    maxHeight: null,
    horizontalConstraint: 'MIN',
    verticalConstraint: 'MIN',
    text: '',
    fontSize: 14,
    fontFamily: DEFAULT_FONT_FAMILY,
    fontWeight: 400,
    italic: false,
    textAlignHorizontal: 'LEFT',
    textAlignVertical: 'TOP',
    textAutoResize: 'NONE',
    textDirection: 'AUTO',
    textLanguage: null,
    leadingTrim: 'NONE',
    lineHeight: null,
    letterSpacing: 0,
    textCase: 'ORIGINAL',
    textDecoration: 'NONE',
    textDecorationStyle: 'SOLID',
    textDecorationThickness: null,
    textDecorationFills: EMPTY_LIST,
    textDecorationSkipInk: true,
    textUnderlineOffset: null,
    maxLines: null,
    textTruncation: 'DISABLED',
    styleRuns: EMPTY_LIST,
    fontVariations: EMPTY_LIST,
    fontFeatures: EMPTY_LIST,
    autoRename: true,
    textPicture: null,
    derivedTextGlyphs: null,
    textPathData: null,
    textPathBox: null,
    vectorNetwork: null,
    handleMirroring: 'NONE',
    fillGeometry: EMPTY_LIST,
    strokeGeometry: EMPTY_LIST,
    arcData: null,
    pointCount: 5,
    starInnerRadius: 0.38,
    componentId: null,
    instanceOverrides: NO_OVERRIDES,
    componentPropertyDefinitions: EMPTY_LIST,
    componentPropertyReferences: EMPTY_LIST,
    componentPropertyAssignments: EMPTY_DICT,
    componentPropertyValues: EMPTY_DICT,
    componentKey: null,
    sourceLibraryKey: null,
    publishId: null,
    overrideKey: null,
    sharedSymbolVersion: null,
    publishedVersion: null,
    librarySource: null,
    isPublishable: false,
    isSymbolPublishable: false,
    symbolDescription: '',
    symbolLinks: EMPTY_LIST,
    variantPropSpecs: EMPTY_LIST,
    boundVariables: EMPTY_DICT,
    variableModes: EMPTY_DICT,
    pluginData: EMPTY_LIST,
    pluginRelaunchData: EMPTY_LIST,
  }
}

// A new node is a copy of this record: copying one record whole is several times faster than building some
// 140 fields, and a document builds tens of thousands of nodes.
const TEMPLATE = nodeTemplate()

/**
 * A new, unregistered node with every field at its default and the overrides laid over them
 * (shallowly: the caller's lists become the node's). The id source is called exactly once, first.
 */
export function createSceneNode(idSource: () => string, type: SceneNodeType, overrides: NodeChanges = {}): SceneNode {
  const id = idSource()
  const node: SceneNode = { ...TEMPLATE }
  node.id = id
  node.type = type
  node.name = cachedDefaultName(type)
  node.childIds = []
  node.source = createNodeSource()
  if (type === 'TEXT') node.fills = [{ type: 'SOLID', color: { ...BLACK }, opacity: 1, visible: true }]
  node.instanceOverrides = initialOverrides(type)
  node.componentPropertyAssignments = emptyDict()
  node.componentPropertyValues = emptyDict()
  node.boundVariables = emptyDict()
  node.variableModes = emptyDict()
  const record = node as unknown as Record<string, unknown>
  for (const key of Object.keys(overrides)) setOwn(record, key, (overrides as Record<string, unknown>)[key])
  ownOverridesIfInstance(node)
  return node
}
