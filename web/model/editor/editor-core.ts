import { syncInstances } from '../graph/components/instances'
import { SceneGraph } from '../graph/tree/scene-graph'
import type { Color } from '../graph/nodes/basic-types'
import type { SceneNode } from '../graph/nodes/node-types'
import type { FileSessions } from './services/file-sessions'
import type { FontLoader } from './services/font-loader'
import type { FontResolutionSource } from './services/font-resolution'
import type { LayoutAdapter } from './services/layout-adapter'
import type { PageFonts } from './services/page-fonts'
import { CanvasRendererSet, type EditorCanvasRenderer } from './canvas-renderers'
import { createComponentSync } from './propagation/component-sync'
import type { EditorContext, ViewportSize } from './editor-context'
import type { EditorEventName, EditorEvents } from './editor-events'
import { createEditorState, emptyGuideInteraction, firstVisiblePageId, type EditorState, type NavigationPhase, type ToolName } from './editor-state'
import { createIsolatedEmitter, type IsolatedEmitter } from './event-emitter'
import { createGraphSubscription, type GraphSubscription } from './propagation/graph-subscription'
import { createLayoutModeOperations } from './node-updates/layout-mode'
import { createLayoutPropagation, type LayoutPropagation } from './propagation/layout-propagation'
import { nextNavigationState } from './navigation'
import { PageOperations } from './pages/page-operations'
import { PagePreparation, type PreparedPage, type PreparePageOptions } from './pages/page-preparation'
import { PageViewports } from './pages/page-viewports'
import { createNodeUpdates } from './node-updates/node-updates'
import { createCommitNodeUpdate } from './node-updates/commit-node-update'
import { createNudging, type Nudging } from './node-updates/nudge'
import { createOpacityOperations } from './node-updates/opacity'
import { UndoManager } from './undo/undo-manager'
import { createArrangementOperations, type ArrangementOperations } from './operations/arrangement-operations'
import { createComponentOperations, type ComponentOperations } from './components/component-operations'
import { createClipboardOperations, type ClipboardOperations } from './clipboard/clipboard-operations'
import type { ClipboardPayloadReader } from './services/clipboard-payloads'
import { createSelectionActions, type SelectionActions } from './operations/selection-actions'
import { createStructureOperations, type StructureOperations } from './operations/structure-operations'
import { createVariableOperations, type VariableOperations } from './operations/variable-operations'
import type { NodeOutlineService } from './services/node-outlines'
import { createVariableBindingOperations, type VariableBindingOperations } from './node-updates/variable-bindings'
import { createOverlaySetters, type OverlaySetters } from './selection/overlay-setters'
import { createSelectionOperations, type SelectionOperations } from './selection/selection-operations'
import type { TraceMark } from './services/trace-mark'
import { createViewportOperations, type ViewportOperations } from './viewport/viewport-operations'
import { createShapeOperations, type ShapeOperations } from './shapes/shape-creation'
import { createPresetResize } from './shapes/frame-preset-resize'
import { createSectionAdoption } from './shapes/section-adoption'
import { createGestureCommits, type GestureCommits } from './gestures/gesture-commits'
import { createPageSnapshots, type PageSnapshots } from './pages/page-snapshots'
import { createTextEditing, type TextEditing } from './text-editing/text-edit-commit'
import { createRulerGuides, type RulerGuides } from './document/ruler-guides'
import { createDocumentColorSpace } from './document/document-color-space'
import { createVectorEditing, type VectorEditing } from './vectors/vector-editing'

export interface EditorCoreOptions {
  graph?: SceneGraph
  /** Leaves the graph unobserved until the owner calls `subscribeToGraph`. */
  skipInitialGraphSetup?: boolean
  state?: EditorState
  /** The auto-layout engine and its text measurement. */
  layout: LayoutAdapter
  /** Where the faces that text is drawn with come from. */
  fonts: FontLoader
  fontResolution: FontResolutionSource
  /** The text scan, node hold and fallback fonts of page preparation. */
  pageFonts: PageFonts
  files: FileSessions
  /** The renderer's node outlines; without them boolean operations and flattening refuse. */
  outlines?: NodeOutlineService
  getViewportSize?: () => ViewportSize
  resolveFigmaClipboardImages?: EditorContext['resolveFigmaClipboardImages']
  /** The clipboard payload codecs; without them paste ignores what it is given. */
  clipboardPayloads?: ClipboardPayloadReader
  /** Where faults that must not abort an edit are reported (failing listeners, renderers, synchronisation). */
  reportError?: (message: string, error: unknown) => void
  /** Where view changes are recorded as performance marks; the renderer's trace marks in the application. */
  traceMark?: TraceMark
}

function windowViewportSize(): ViewportSize {
  return typeof window === 'undefined' ? { width: 800, height: 600 } : { width: window.innerWidth, height: window.innerHeight }
}

function sameList(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((id, k) => id === b[k])
}

// The viewport, selection and overlay operations are members of the core itself, as callers name them.
// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging
export interface EditorCore extends ViewportOperations, SelectionOperations, OverlaySetters {}

/**
 * The editing engine over one document: its state and clocks, its undo history, the attached canvas
 * renderers, the editor events, and the feature operations, all acting on the graph through here.
 * It also runs headless, without any canvas.
 */
// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging
export class EditorCore {
  readonly undo: UndoManager
  readonly state: EditorState
  readonly layout: LayoutAdapter
  readonly context: EditorContext
  private currentGraph: SceneGraph
  private ck: unknown = null
  private readonly renderers = new CanvasRendererSet()
  private readonly events: IsolatedEmitter<EditorEvents>
  private readonly bridge: GraphSubscription
  private readonly propagation: LayoutPropagation
  private readonly nudging: Nudging
  private readonly reportError: (message: string, error: unknown) => void
  private readonly files: FileSessions
  private offFontResolution: (() => void) | null

  readonly updateNode: ReturnType<typeof createNodeUpdates>['updateNode']
  readonly updateNodeWithUndo: ReturnType<typeof createNodeUpdates>['updateNodeWithUndo']
  /** Records the step of a live edit whose values are already written. */
  readonly commitNodeUpdate: ReturnType<typeof createCommitNodeUpdate>
  readonly setOpacity: ReturnType<typeof createOpacityOperations>['setOpacity']
  readonly setLayoutMode: ReturnType<typeof createLayoutModeOperations>['setLayoutMode']
  readonly nudgeSelected: Nudging['nudgeSelected']
  readonly flushNudge: Nudging['flushNudge']
  readonly bindVariable: VariableBindingOperations['bindVariable']
  readonly unbindVariable: VariableBindingOperations['unbindVariable']
  readonly structure: StructureOperations
  readonly arrangement: ArrangementOperations
  readonly variables: VariableOperations
  /** The structure operations that take the current selection. */
  readonly selectionActions: SelectionActions
  /** Components, instances and their properties, component sets and variants. */
  readonly components: ComponentOperations
  /** Duplication, deletion and paste. */
  readonly clipboard: ClipboardOperations
  readonly pageViewports: PageViewports
  /** Nodes created by type, frames from presets, sections taking in what they cover. */
  readonly shapes: ShapeOperations & { resizeFrameToPreset: ReturnType<typeof createPresetResize>; adoptNodesIntoSection: ReturnType<typeof createSectionAdoption> }
  /** The history steps of finished drags. */
  readonly commits: GestureCommits
  readonly pageSnapshots: PageSnapshots
  readonly textEditing: TextEditing
  /** Adding, moving, transferring and removing the ruler guides of pages, frames and components. */
  readonly rulerGuides: RulerGuides
  readonly setDocumentColorSpace: ReturnType<typeof createDocumentColorSpace>['setDocumentColorSpace']
  /** Vector node editing and the pen. */
  readonly vectors: VectorEditing
  private readonly pagePreparation: PagePreparation
  private readonly pageOperations: PageOperations

  constructor(options: EditorCoreOptions) {
    this.currentGraph = options.graph ?? new SceneGraph()
    this.state = options.state ?? createEditorState(this.currentGraph)
    this.layout = options.layout
    this.reportError = options.reportError ?? ((message, error) => console.error(`[Editor] ${message}`, error))
    this.undo = new UndoManager({ reportError: this.reportError })
    this.events = createIsolatedEmitter<EditorEvents>((name, error) => this.reportError(`A handler of "${name}" failed:`, error))
    this.offFontResolution = options.fontResolution.subscribe((kind, snapshot) =>
      this.events.emit('font:resolution-changed', kind, snapshot),
    )
    this.files = options.files
    void this.files.prepareCodec().catch((error: unknown) => this.reportError('Preparing the .fig codec failed:', error))

    this.propagation = createLayoutPropagation(() => this.currentGraph, this.layout)
    const scheduleComponentSync = createComponentSync({
      getGraph: () => this.currentGraph,
      syncInstances,
      layout: this.layout,
      requestRender: () => this.requestRender(),
      reportError: this.reportError,
    })
    this.bridge = createGraphSubscription({
      getGraph: () => this.currentGraph,
      renderers: () => this.renderers.items,
      scheduleComponentSync,
      requestRender: () => this.requestRender(),
      emitEditorEvent: this.events.emit,
      reportError: this.reportError,
    })

    const getViewportSize = options.getViewportSize ?? windowViewportSize
    // eslint-disable-next-line @typescript-eslint/no-this-alias
    const core = this
    this.context = {
      get graph() {
        return core.currentGraph
      },
      undo: this.undo,
      state: this.state,
      layout: this.layout,
      loadFont: (family, style, characters, signal) => options.fonts.loadFont(family, style, characters, signal),
      resolveFigmaClipboardImages: options.resolveFigmaClipboardImages ?? null,
      getViewportSize,
      getCk: () => this.ck,
      getRenderer: () => this.renderers.current,
      requestRender: () => this.requestRender(),
      requestRepaint: () => this.requestRepaint(),
      emitEditorEvent: this.events.emit,
      setSelectedIds: (ids) => this.setSelectedIds(ids),
      setActiveTool: (tool) => this.setActiveTool(tool),
      setNavigationPhase: (phase, at) => this.setNavigationPhase(phase, at),
      runLayoutForNode: this.propagation.runLayoutForNode,
      layoutNodeIn: this.propagation.layoutNodeIn,
      runMutationWithLayout: this.propagation.runMutationWithLayout,
      subscribeToGraph: () => this.subscribeToGraph(),
      reportError: this.reportError,
    }

    Object.assign(this, createViewportOperations(this.context, options.traceMark ?? (() => {})), createSelectionOperations(this.context), createOverlaySetters(this.context))
    const updates = createNodeUpdates(this.context)
    this.updateNode = updates.updateNode
    this.updateNodeWithUndo = updates.updateNodeWithUndo
    this.commitNodeUpdate = createCommitNodeUpdate(this.context)
    this.setOpacity = createOpacityOperations(this.context, updates).setOpacity
    this.setLayoutMode = createLayoutModeOperations(this.context).setLayoutMode
    this.nudging = createNudging(this.context)
    this.nudgeSelected = this.nudging.nudgeSelected
    this.flushNudge = this.nudging.flushNudge
    const bindings = createVariableBindingOperations(this.context)
    this.bindVariable = bindings.bindVariable
    this.unbindVariable = bindings.unbindVariable
    this.structure = createStructureOperations(this.context, options.outlines ?? null)
    this.arrangement = createArrangementOperations(this.context)
    this.variables = createVariableOperations(this.context)
    this.selectionActions = createSelectionActions(this.context, this.structure)
    this.components = createComponentOperations(this.context, {
      wrap: this.structure.wrapSelectionInContainer,
      switchPage: (pageId) => this.switchPage(pageId),
    })
    this.clipboard = createClipboardOperations(this.context, { payloads: options.clipboardPayloads ?? null, pageFonts: options.pageFonts })
    this.pageViewports = new PageViewports(this.state)
    this.shapes = { ...createShapeOperations(this.context), resizeFrameToPreset: createPresetResize(this.context), adoptNodesIntoSection: createSectionAdoption(this.context) }
    this.commits = createGestureCommits(this.context)
    this.pageSnapshots = createPageSnapshots(this.context)
    this.textEditing = createTextEditing(this.context)
    this.rulerGuides = createRulerGuides(this.context)
    const populateAllPages = (graph: SceneGraph) => this.files.populatePages(graph, graph.getPages(true).map((page) => page.id))
    this.setDocumentColorSpace = createDocumentColorSpace(this.context, populateAllPages).setDocumentColorSpace
    this.vectors = createVectorEditing(this.context, updates)
    // Point editing belongs to its node: selecting something else or leaving the page ends it.
    this.events.on('selection:changed', (ids) => {
      const edited = this.state.nodeEditState?.nodeId
      if (edited !== undefined && (ids.length !== 1 || ids[0] !== edited)) this.vectors.exitNodeEditMode(true)
    })
    this.events.on('page:changed', () => this.vectors.exitNodeEditMode(true))
    this.pagePreparation = new PagePreparation(this.context, {
      viewports: this.pageViewports,
      fonts: options.pageFonts,
      populatePages: (graph, pageIds) => this.files.populatePages(graph, pageIds),
    })
    this.pageOperations = new PageOperations(this.context, this.pageViewports, this.pagePreparation)

    if (!options.skipInitialGraphSetup) this.subscribeToGraph()
  }

  // The document

  get graph(): SceneGraph {
    return this.currentGraph
  }

  getNode(id: string): SceneNode | undefined {
    return this.currentGraph.getNode(id)
  }

  getImage(key: string): Uint8Array | undefined {
    return this.currentGraph.images.get(key)
  }

  getChildren(id: string): SceneNode[] {
    return this.currentGraph.getChildren(id)
  }

  getPages(includeInternal = false): SceneNode[] {
    return this.currentGraph.getPages(includeInternal)
  }

  /**
   * Swaps in another document; the history is left to the caller, open edits of the old one are closed
   * first. A text edit, pen path or node edit in progress belongs to the old graph, so it is dropped
   * rather than committed into the new one, and with it the entered container and the overlays.
   */
  replaceGraph(graph: SceneGraph): void {
    this.undo.flushPendingEdits()
    this.currentGraph = graph
    this.subscribeToGraph()
    this.clearPageViewports()
    const previousPageId = this.state.currentPageId
    this.state.currentPageId = firstVisiblePageId(graph)
    this.setSelectedIds(new Set())
    this.state.hoveredNodeId = null
    this.state.measurementMode = 'off'
    this.state.snapGuides = []
    this.state.guides = emptyGuideInteraction()
    this.state.layoutInsertIndicator = null
    this.state.dropTargetId = null
    this.state.editingTextId = null
    this.state.penState = null
    this.state.penCursorX = null
    this.state.penCursorY = null
    this.state.nodeEditState = null
    this.state.enteredContainerId = null
    this.state.marquee = null
    this.state.rotationPreview = null
    this.state.autoLayoutHover = null
    for (const renderer of this.renderers.items) {
      try {
        renderer.tiledScene.invalidateStructure()
      } catch (error) {
        this.reportError('Renderer invalidation failed:', error)
      }
    }
    this.events.emit('graph:replaced', graph)
    if (this.state.currentPageId !== previousPageId) this.events.emit('page:changed', this.state.currentPageId, previousPageId)
    this.requestRender()
  }

  subscribeToGraph(): void {
    this.bridge.subscribeToGraph()
  }

  // Pages

  preparePage(pageId: string, options?: PreparePageOptions): Promise<PreparedPage | null> {
    return this.pagePreparation.preparePage(pageId, options)
  }

  commitPageSwitch(prepared: PreparedPage): boolean {
    return this.pagePreparation.commitPageSwitch(prepared)
  }

  switchPage(pageId: string, options?: PreparePageOptions): Promise<void> {
    return this.pagePreparation.switchPage(pageId, options)
  }

  clearPageViewports(): void {
    this.pagePreparation.clearPageViewports()
  }

  addPage(name?: string): string {
    return this.pageOperations.addPage(name)
  }

  deletePage(pageId: string): void {
    this.pageOperations.deletePage(pageId)
  }

  movePage(pageId: string, index: number): void {
    this.pageOperations.movePage(pageId, index)
  }

  renamePage(pageId: string, name: string): void {
    this.pageOperations.renamePage(pageId, name)
  }

  setPageColor(color: Color): void {
    this.pageOperations.setPageColor(color)
  }

  /** Hands the graph back to document opening: its decode worker, pages still to build and opened bytes. */
  releaseGraphResources(): void {
    this.files.dispose(this.currentGraph)
  }

  /** Ends the subscriptions; renderers, history, state and event handlers stay as they are. */
  dispose(): void {
    this.nudging.dispose()
    this.offFontResolution?.()
    this.offFontResolution = null
    this.bridge.unsubscribeFromGraph()
  }

  /** One step back, for the interface: an entered container the step removed is left, and the canvas redrawn. */
  undoAction(): void {
    this.undo.undo()
    this.validateEnteredContainer()
    this.requestRender()
  }

  redoAction(): void {
    this.undo.redo()
    this.validateEnteredContainer()
    this.requestRender()
  }

  // Clocks and events

  /** Something in the document changed: both clocks advance. */
  requestRender(): void {
    this.state.renderVersion += 1
    this.state.sceneVersion += 1
    this.events.emit('render:requested', { renderVersion: this.state.renderVersion, sceneVersion: this.state.sceneVersion })
  }

  /** Only what is drawn over the scene, or where, changed. */
  requestRepaint(): void {
    this.state.renderVersion += 1
    this.events.emit('repaint:requested', { renderVersion: this.state.renderVersion, sceneVersion: this.state.sceneVersion })
  }

  onEditorEvent<K extends EditorEventName>(name: K, handler: EditorEvents[K]): () => void {
    return this.events.on(name, handler)
  }

  // View state

  setSelectedIds(ids: Set<string>): void {
    const previous = [...this.state.selectedIds]
    this.state.selectedIds = ids
    if (ids.size === 0) this.state.measurementMode = 'off'
    const current = [...ids]
    if (!sameList(current, previous)) this.events.emit('selection:changed', current, previous)
  }

  setActiveTool(tool: ToolName): void {
    // A pen path in progress is finished, open, by any tool that cannot go on drawing it.
    if (this.state.penState && tool !== 'PEN' && tool !== 'HAND') this.vectors.penCommit(false)
    const previous = this.state.activeTool
    this.state.activeTool = tool
    if (tool !== 'SELECT') this.state.measurementMode = 'off'
    if (tool !== previous) this.events.emit('tool:changed', tool, previous)
  }

  setNavigationPhase(phase: NavigationPhase, at = 0): void {
    const previous = this.state.navigation
    const next = nextNavigationState(previous, phase, at)
    this.state.navigation = next
    if (next.phase !== previous.phase || next.generation !== previous.generation || next.lastInputAt !== previous.lastInputAt) {
      this.events.emit('navigation:changed', next, previous)
    }
  }

  // Layout

  runLayoutForNode(id: string): void {
    this.propagation.runLayoutForNode(id)
  }

  runMutationWithLayout<T>(mutation: () => Promise<T> | T, fallbackNodeId?: string, beforeLayout?: (result: T) => Promise<void> | void): Promise<T> {
    return this.propagation.runMutationWithLayout(mutation, fallbackNodeId, beforeLayout)
  }

  // Canvas renderers

  get renderer(): EditorCanvasRenderer | null {
    return this.renderers.current
  }

  get canvasRenderers(): EditorCanvasRenderer[] {
    return this.renderers.list()
  }

  /** Attaches a canvas's renderer, current as the renderer set decides; the current one's text measurement is layout's measurer. */
  setCanvasKit(ck: unknown, renderer: EditorCanvasRenderer): void {
    this.ck = ck
    this.renderers.attach(renderer)
    this.measureWithCurrentRenderer()
  }

  removeCanvasRenderer(renderer: EditorCanvasRenderer): void {
    const wasCurrent = this.renderers.current === renderer
    this.renderers.remove(renderer)
    if (wasCurrent && this.renderers.current) this.measureWithCurrentRenderer()
  }

  private measureWithCurrentRenderer(): void {
    const renderer = this.renderers.current
    const measure = renderer?.measureTextNode
    this.layout.setTextMeasurer(measure ? (node, maxWidth) => measure.call(renderer, node, maxWidth) : undefined)
  }
}
