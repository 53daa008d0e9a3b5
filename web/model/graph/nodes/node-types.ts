import type { Dict, Matrix, Point, ReadonlyDict, Rect } from './basic-types'
import type { ComponentPropertyDefinition, ComponentPropertyReference, InstanceOverrides } from '../components/component-types'
import type { BlendMode, Effect, Fill, Stroke, StrokeCap, StrokeJoin } from './paint-types'
import type {
  DerivedTextGlyph,
  FontFeature,
  FontVariation,
  StyleRun,
  TextCase,
  TextDecoration,
  TextDecorationStyle,
  TextPathData,
} from './text-types'
import type { GeometryPath, HandleMirroring, VectorNetwork } from './vector-types'

export type SceneNodeType =
  | 'CANVAS'
  | 'FRAME'
  | 'GROUP'
  | 'SECTION'
  | 'RECTANGLE'
  | 'ROUNDED_RECTANGLE'
  | 'ELLIPSE'
  | 'LINE'
  | 'STAR'
  | 'POLYGON'
  | 'VECTOR'
  | 'TEXT'
  | 'BOOLEAN_OPERATION'
  | 'COMPONENT'
  | 'COMPONENT_SET'
  | 'INSTANCE'
  | 'CONNECTOR'
  | 'SHAPE_WITH_TEXT'

export type BooleanOperationType = 'UNION' | 'SUBTRACT' | 'INTERSECT' | 'EXCLUDE'
export type MaskType = 'ALPHA' | 'VECTOR' | 'LUMINANCE'
export type SharedStyleType = 'FILL' | 'TEXT' | 'EFFECT' | 'GRID'
export type LayoutMode = 'NONE' | 'HORIZONTAL' | 'VERTICAL' | 'GRID'
export type LayoutSizing = 'FIXED' | 'HUG' | 'FILL'
export type LayoutAlign = 'AUTO' | 'MIN' | 'CENTER' | 'MAX' | 'STRETCH' | 'BASELINE'
export type Constraint = 'MIN' | 'CENTER' | 'MAX' | 'STRETCH' | 'SCALE'

/** A size, or a box, recorded by a file or a previous layout pass. */
export type DerivedLayout = { width: number; height: number } | Rect

/** A layout grid, kept in the `.fig` file's shape; the model only copies it. */
export type LayoutGrid = Dict<unknown> & { color?: unknown }

export interface RulerGuide {
  id: string
  axis: 'x' | 'y'
  position: number
  figGuid?: unknown
}

export interface GridTrack {
  sizing: string
  value: number
}

export interface GridPosition {
  column: number
  row: number
  columnSpan: number
  rowSpan: number
}

export interface ExportSetting {
  scale: number
  format: 'png' | 'jpg' | 'webp' | 'svg' | 'pdf'
}

export interface PluginDataEntry {
  pluginId: string
  key: string
  value: string
}

export interface RelaunchDataEntry {
  pluginId: string
  command: string
  message: string
  isDeleted: boolean
}

export interface LibrarySource {
  identity: { libraryId: string; assetKey: string; revisionId: string }
  sourceNodeId: string | null
  readOnly: boolean
}

export interface SymbolLink {
  uri: string
  displayName: string
  displayText: string
}

export interface VariantPropSpec {
  propDefId: string
  value: string
}

/** Arc and ring of an ellipse; angles in radians, `innerRadius` a fraction of the outer radius. */
export interface ArcData {
  startingAngle: number
  endingAngle: number
  innerRadius: number
}

/** Raw `.fig` data kept so that a file can be written back unchanged. */
export interface FigSourceData {
  rawSize: Point | null
  rawTransform: Matrix | null
  rawNodeFields: ReadonlyDict<unknown>
  layout: ReadonlyDict<unknown> | null
  symbolOverrides: readonly unknown[]
  componentPropAssignments: readonly unknown[]
  derivedSymbolData: readonly unknown[]
  derivedSymbolDataLayoutVersion: number | null
  uniformScaleFactor: number | null
}

/** Where a node came from. */
export interface NodeSource {
  format: string | null
  id: string | null
  orderKey: string | null
  editedFields: readonly string[]
  fig: FigSourceData
}

/** Every element of a document: a flat record whose fields are always present. */
export interface SceneNode {
  // Identity and tree
  id: string
  type: SceneNodeType
  name: string
  parentId: string | null
  childIds: string[]
  internalOnly: boolean
  expanded: boolean
  source: NodeSource
  // Position and size
  x: number
  y: number
  width: number
  height: number
  rotation: number
  flipX: boolean
  flipY: boolean
  derivedLayout: DerivedLayout | null
  // Appearance
  fills: readonly Fill[]
  strokes: readonly Stroke[]
  effects: readonly Effect[]
  opacity: number
  blendMode: BlendMode
  visible: boolean
  locked: boolean
  isMask: boolean
  maskType: MaskType
  maskIsOutline: boolean
  clipsContent: boolean
  layoutGrids: readonly LayoutGrid[]
  guides: readonly RulerGuide[]
  exportSettings: readonly ExportSetting[]
  // Shared-style links and style definitions
  fillStyleId: string | null
  strokeStyleId: string | null
  textStyleId: string | null
  effectStyleId: string | null
  gridStyleId: string | null
  sharedStyleType: SharedStyleType | null
  // Corner radii
  cornerRadius: number
  topLeftRadius: number
  topRightRadius: number
  bottomRightRadius: number
  bottomLeftRadius: number
  independentCorners: boolean
  cornerSmoothing: number
  // Node-level stroke geometry
  strokeCap: StrokeCap
  strokeJoin: StrokeJoin
  strokeMiterLimit: number
  dashPattern: readonly number[]
  borderTopWeight: number
  borderRightWeight: number
  borderBottomWeight: number
  borderLeftWeight: number
  independentStrokeWeights: boolean
  // Auto layout of a container
  layoutMode: LayoutMode
  layoutDirection: 'AUTO' | 'RTL'
  layoutWrap: 'NO_WRAP' | 'WRAP'
  primaryAxisAlign: 'MIN' | 'CENTER' | 'MAX' | 'SPACE_BETWEEN'
  counterAxisAlign: 'MIN' | 'CENTER' | 'MAX' | 'STRETCH' | 'BASELINE'
  primaryAxisSizing: LayoutSizing
  counterAxisSizing: LayoutSizing
  itemSpacing: number
  counterAxisSpacing: number
  counterAxisAlignContent: 'AUTO' | 'SPACE_BETWEEN'
  paddingTop: number
  paddingRight: number
  paddingBottom: number
  paddingLeft: number
  itemReverseZIndex: boolean
  strokesIncludedInLayout: boolean
  // Grid layout
  gridTemplateColumns: readonly GridTrack[]
  gridTemplateRows: readonly GridTrack[]
  gridColumnGap: number
  gridRowGap: number
  gridPosition: GridPosition | null
  // Behaviour as a child
  layoutPositioning: 'AUTO' | 'ABSOLUTE'
  layoutGrow: number
  layoutAlignSelf: LayoutAlign
  minWidth: number | null
  maxWidth: number | null
  minHeight: number | null
  maxHeight: number | null
  horizontalConstraint: Constraint
  verticalConstraint: Constraint
  // Text
  text: string
  fontSize: number
  fontFamily: string
  fontWeight: number
  italic: boolean
  textAlignHorizontal: 'LEFT' | 'CENTER' | 'RIGHT' | 'JUSTIFIED'
  textAlignVertical: 'TOP' | 'CENTER' | 'BOTTOM'
  textAutoResize: 'NONE' | 'WIDTH_AND_HEIGHT' | 'HEIGHT' | 'TRUNCATE'
  textDirection: 'AUTO' | 'RTL'
  textLanguage: string | null
  leadingTrim: 'NONE' | 'CAP_HEIGHT'
  lineHeight: number | null
  letterSpacing: number
  textCase: TextCase
  textDecoration: TextDecoration
  textDecorationStyle: TextDecorationStyle
  textDecorationThickness: number | null
  textDecorationFills: readonly Fill[]
  textDecorationSkipInk: boolean
  textUnderlineOffset: number | null
  maxLines: number | null
  textTruncation: 'DISABLED' | 'ENDING'
  styleRuns: readonly StyleRun[]
  fontVariations: readonly FontVariation[]
  fontFeatures: readonly FontFeature[]
  autoRename: boolean
  textPicture: Uint8Array | null
  derivedTextGlyphs: DerivedTextGlyph[] | null
  textPathData: TextPathData | null
  textPathBox: Rect | null
  // Vector and shape geometry
  vectorNetwork: VectorNetwork | null
  handleMirroring: HandleMirroring
  fillGeometry: readonly GeometryPath[]
  strokeGeometry: readonly GeometryPath[]
  arcData: ArcData | null
  pointCount: number
  starInnerRadius: number
  /** Present only on `BOOLEAN_OPERATION` nodes. */
  booleanOperation?: BooleanOperationType
  // Components and instances
  componentId: string | null
  instanceOverrides: InstanceOverrides
  componentPropertyDefinitions: readonly ComponentPropertyDefinition[]
  componentPropertyReferences: readonly ComponentPropertyReference[]
  componentPropertyAssignments: ReadonlyDict<string>
  componentPropertyValues: ReadonlyDict<string>
  // Library and publishing data
  componentKey: string | null
  sourceLibraryKey: string | null
  publishId: string | null
  overrideKey: string | null
  sharedSymbolVersion: string | null
  publishedVersion: string | null
  librarySource: LibrarySource | null
  isPublishable: boolean
  isSymbolPublishable: boolean
  symbolDescription: string
  symbolLinks: readonly SymbolLink[]
  variantPropSpecs: readonly VariantPropSpec[]
  // Variables
  boundVariables: ReadonlyDict<string>
  variableModes: ReadonlyDict<string>
  // Scripting data
  pluginData: readonly PluginDataEntry[]
  pluginRelaunchData: readonly RelaunchDataEntry[]
}

/** Node fields a caller may give; structural fields are the graph's own. */
export type NodeChanges = Partial<SceneNode>
