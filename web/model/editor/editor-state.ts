import type { Color, Rect } from '../graph/nodes/basic-types'
import { deepCopy } from '../graph/copying/deep-copy'
import { DEFAULT_PAGE_COLOR } from '../graph/nodes/editor-constants'
import type { SceneGraph } from '../graph/tree/scene-graph'

export type ToolName = 'SELECT' | 'FRAME' | 'SECTION' | 'RECTANGLE' | 'ELLIPSE' | 'LINE' | 'POLYGON' | 'STAR' | 'PEN' | 'TEXT' | 'HAND'

export type NavigationPhase = 'idle' | 'pan' | 'zoom' | 'momentum' | 'settling'

export interface NavigationState {
  phase: NavigationPhase
  /** Counts the navigation gestures begun. */
  generation: number
  /** Time in milliseconds of the last navigation input; 0 when none. */
  lastInputAt: number
}

export interface SnappingPreferences {
  geometry: boolean
  objects: boolean
  pixelGrid: boolean
}

export type MeasurementMode = 'off' | 'shallow' | 'deep'

export interface GuideRef {
  ownerId: string
  guideId: string
}

export interface GuideInteraction {
  preview: { ownerId: string; axis: 'x' | 'y'; position: number; source?: GuideRef } | null
  hovered: GuideRef | null
  selected: GuideRef | null
  redline: Record<string, unknown> | null
}

export interface LayoutInsertIndicator {
  parentId: string
  index: number
  x: number
  y: number
  length: number
  direction: 'VERTICAL' | 'HORIZONTAL'
}

export interface AutoLayoutHover {
  nodeId: string
  kind: string
  index: number
  side: string | null
}

/** Records that the tools, pen and vector editing keep in the state; the editor only copies them. */
export type OverlayRecord = Record<string, unknown>

/** Fields that describe the document as a whole. */
export interface SharedEditorFields {
  activeTool: ToolName
  snappingPreferences: SnappingPreferences
  remoteCursors: OverlayRecord[]
  documentName: string
  rulerTheme?: OverlayRecord
  /** The scene clock: grows with every render request, so with every committed change. */
  sceneVersion: number
}

/** Fields of one view of the document; each pane keeps its own copy. */
export interface ViewFields {
  currentPageId: string
  selectedIds: Set<string>
  marquee: Rect | null
  snapGuides: OverlayRecord[]
  guides: GuideInteraction
  rotationPreview: { nodeId: string; angle: number } | null
  dropTargetId: string | null
  layoutInsertIndicator: LayoutInsertIndicator | null
  hoveredNodeId: string | null
  measurementMode: MeasurementMode
  editingTextId: string | null
  penState: OverlayRecord | null
  penCursorX: number | null
  penCursorY: number | null
  autoLayoutHover: AutoLayoutHover | null
  panX: number
  pageColor: Color
  panY: number
  zoom: number
  navigation: NavigationState
  /** The redraw clock: grows with every render and repaint request. */
  renderVersion: number
  enteredContainerId: string | null
  nodeEditState: OverlayRecord | null
  cursorCanvasX: number | null
  cursorCanvasY: number | null
}

export type EditorState = SharedEditorFields & ViewFields

/** The page a view opens on: the first page that is not internal-only, else the root. */
export function firstVisiblePageId(graph: SceneGraph): string {
  return graph.getPages()[0]?.id ?? graph.rootId
}

export function emptyGuideInteraction(): GuideInteraction {
  return { preview: null, hovered: null, selected: null, redline: null }
}

export function createEditorState(graph: SceneGraph): EditorState {
  return {
    activeTool: 'SELECT',
    snappingPreferences: { geometry: true, objects: true, pixelGrid: true },
    remoteCursors: [],
    documentName: 'Untitled',
    sceneVersion: 0,
    currentPageId: firstVisiblePageId(graph),
    selectedIds: new Set(),
    marquee: null,
    snapGuides: [],
    guides: emptyGuideInteraction(),
    rotationPreview: null,
    dropTargetId: null,
    layoutInsertIndicator: null,
    hoveredNodeId: null,
    measurementMode: 'off',
    editingTextId: null,
    penState: null,
    penCursorX: null,
    penCursorY: null,
    autoLayoutHover: null,
    panX: 0,
    pageColor: { ...DEFAULT_PAGE_COLOR },
    panY: 0,
    zoom: 1,
    navigation: { phase: 'idle', generation: 0, lastInputAt: 0 },
    renderVersion: 0,
    enteredContainerId: null,
    nodeEditState: null,
    cursorCanvasX: null,
    cursorCanvasY: null,
  }
}

/** A copy of exactly the view fields of a record (a state or a pane's view) that shares nothing mutable with it. */
export function copyViewFields(source: ViewFields): ViewFields {
  return {
    currentPageId: source.currentPageId,
    selectedIds: new Set(source.selectedIds),
    marquee: deepCopy(source.marquee),
    snapGuides: deepCopy(source.snapGuides),
    guides: deepCopy(source.guides),
    rotationPreview: deepCopy(source.rotationPreview),
    dropTargetId: source.dropTargetId,
    layoutInsertIndicator: deepCopy(source.layoutInsertIndicator),
    hoveredNodeId: source.hoveredNodeId,
    measurementMode: source.measurementMode,
    editingTextId: source.editingTextId,
    penState: deepCopy(source.penState),
    penCursorX: source.penCursorX,
    penCursorY: source.penCursorY,
    autoLayoutHover: deepCopy(source.autoLayoutHover),
    panX: source.panX,
    pageColor: { ...source.pageColor },
    panY: source.panY,
    zoom: source.zoom,
    navigation: { ...source.navigation },
    renderVersion: source.renderVersion,
    enteredContainerId: source.enteredContainerId,
    nodeEditState: deepCopy(source.nodeEditState),
    cursorCanvasX: source.cursorCanvasX,
    cursorCanvasY: source.cursorCanvasY,
  }
}

