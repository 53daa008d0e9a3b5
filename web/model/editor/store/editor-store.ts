import { computed, reactive, shallowReactive, type ComputedRef } from 'vue'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { FlatTreeEntry } from '../../graph/tree/scene-graph'
import { SceneGraph } from '../../graph/tree/scene-graph'
import type { ViewportSize } from '../editor-context'
import { EditorCore } from '../editor-core'
import type { ClipboardImagesMissing } from '../editor-events'
import { reportHandlerErrorToConsole, type IsolatedEmitter } from '../event-emitter'
import { PreparationController } from '../preparation/preparation-controller'
import { recordPreparationDiagnostics } from '../preparation/preparation-diagnostics'
import { createPreparationEmitter, type PreparationEvents } from '../preparation-events'
import type { DocumentIO } from '../services/document-io'
import type { EditorStoreServices, NoticeKind } from '../services/store-services'
import type { UndoEntry } from '../undo/undo-manager'

/** A point in a document's life that a save may record as saved. */
export interface SaveMark {
  version: number
  undoTop: UndoEntry | null
  edits: number
}
import { DocumentSource, type FileHandleLike, type SourceIdentity, type StorageBinding } from './document-source'
import { PaneManager, type PaneState } from './pane-manager'
import type { SplitDirection, SplitTree } from './split-tree'
import { StoreExport, type ExportOptions, type ExportRequest, type RasterExportFormat } from './store-export'
import { switchPageWithPreparation, type StorePageSwitchOptions } from './store-page-switch'
import { createStoreState, type EditorStoreState } from './store-state'
import type { ExportTarget } from '../../graph/extraction/extraction-types'
import type { ExportFormatInfo } from '../services/export-formats'
import { createAiMarks, type AiMarks } from '../ai-marks'
import { frameSchedulerFor } from '../frame-scheduler'
import { nextFrame } from '../tabs/next-frame'
import { viewportCanvasCenter, viewportScreenCenter } from './view-centre'

const FALLBACK_VIEWPORT: ViewportSize = { width: 1920, height: 1080 }

function clipboardImagesMessage(report: ClipboardImagesMissing): [NoticeKind, string] {
  if (!report.fetchAttempted) {
    return report.total === 1
      ? ['warning', 'Pasted design includes 1 image that cannot be loaded in the web app. Use the desktop app to include it.']
      : ['warning', `Pasted design includes ${report.total} images that cannot be loaded in the web app. Use the desktop app to include them.`]
  }
  return report.missing === 1
    ? ['error', 'Failed to fetch 1 image from Figma. Check that the source file is accessible and try again.']
    : ['error', `Failed to fetch ${report.missing} images from Figma. Check that the source file is accessible and try again.`]
}

function newRecoveryId(): string {
  return typeof crypto !== 'undefined' && 'randomUUID' in crypto ? crypto.randomUUID() : `recovery-${Date.now()}-${Math.random()}`
}

/**
 * The editor behind one document tab: the core with an observable state, split panes, derived
 * selection values, preparation tracking of long document operations, the document's source and export.
 */
export class EditorStore extends EditorCore {
  declare readonly state: EditorStoreState
  readonly preparationController: PreparationController
  readonly panes: PaneManager
  readonly selectedNodes: ComputedRef<SceneNode[]>
  readonly selectedNode: ComputedRef<SceneNode | undefined>
  readonly layerTree: ComputedRef<FlatTreeEntry[]>
  readonly documentSource = new DocumentSource()
  private readonly preparationEvents: IsolatedEmitter<PreparationEvents>
  private readonly exporter: StoreExport
  private readonly viewportSize: { width: number; height: number }
  private readonly notify: (kind: NoticeKind, message: string) => void
  private readonly offs: (() => void)[] = []
  /** Outlines around nodes an agent changed, animated in the store's frame. */
  private readonly marks: AiMarks = createAiMarks(this.context, () => frameSchedulerFor(this))
  readonly flashNodes = this.marks.flashNodes
  readonly aiMarkActive = this.marks.aiMarkActive
  readonly aiMarkDone = this.marks.aiMarkDone
  readonly aiFlashDone = this.marks.aiFlashDone
  readonly aiClearAll = this.marks.aiClearAll
  readonly viewportScreenCenter = viewportScreenCenter
  readonly viewportCanvasCenter = viewportCanvasCenter
  private recoveryId = newRecoveryId()
  private committedChange = false
  private readonly io: DocumentIO | undefined
  private edits = 0
  /** What the document was last saved at; a null history position means its content was never saved. */
  private saved: SaveMark | null

  constructor(services: EditorStoreServices, graph?: SceneGraph) {
    const ownGraph = graph ?? new SceneGraph()
    const state = reactive(createStoreState(ownGraph, services.snappingPreferences?.())) as EditorStoreState
    const size = { width: 0, height: 0 }
    super({
      ...services,
      graph: ownGraph,
      state,
      skipInitialGraphSetup: graph !== undefined,
      getViewportSize: () => {
        if (size.width > 0 && size.height > 0) return { ...size }
        return typeof window === 'undefined' ? { ...FALLBACK_VIEWPORT } : { width: window.innerWidth, height: window.innerHeight }
      },
    })
    this.viewportSize = size
    this.notify = services.notify ?? (() => {})
    this.offs.push(
      this.onEditorEvent('clipboard:images-missing', (report) => this.notify(...clipboardImagesMessage(report))),
      ...(['node:created', 'node:updated', 'node:deleted', 'node:reparented', 'node:reordered'] as const).map((name) =>
        this.onEditorEvent(name, () => {
          if (this.graph.isApplyingLayout) return
          this.committedChange = true
          // Building pages while a document opens or a page is shown is no edit.
          if (this.state.preparation === null) this.edits++
        }),
      ),
    )
    if (graph) this.subscribeToGraph()

    this.selectedNodes = computed(() => {
      void this.state.sceneVersion
      return [...this.state.selectedIds].flatMap((id) => {
        const node = this.graph.getNode(id)
        return node ? [{ ...node }] : []
      })
    })
    this.selectedNode = computed(() => (this.selectedNodes.value.length === 1 ? this.selectedNodes.value[0] : undefined))
    this.layerTree = computed(() => {
      void this.state.sceneVersion
      return this.graph.flattenTree(this.state.currentPageId)
    })

    this.preparationEvents = createPreparationEmitter(reportHandlerErrorToConsole('Preparation'))
    if (services.diagnostics) recordPreparationDiagnostics(this.preparationEvents, services.diagnostics)
    this.preparationController = new PreparationController(this.state, this.preparationEvents)
    this.exporter = new StoreExport({
      getGraph: () => this.graph,
      state: this.state,
      formats: services.formats,
      saver: services.saver,
      renderContext: () => ({ canvasKit: this.context.getCk() ?? undefined, renderer: this.renderer ?? undefined }),
    })
    // Shallow: the split tree and the active pane are replaced whole, and the views follow them.
    this.panes = shallowReactive(new PaneManager(this.state)) as PaneManager
    this.saved = this.captureSaveMark()
    this.io = services.documentIO?.(this)
  }

  onPreparationEvent<K extends keyof PreparationEvents>(name: K, handler: PreparationEvents[K]): () => void {
    return this.preparationEvents.on(name, handler)
  }

  /** The page switch reported as a preparation of this store. */
  override switchPage(pageId: string, options: StorePageSwitchOptions = {}): Promise<void> {
    return switchPageWithPreparation({ core: this, preparations: this.preparationController, notify: this.notify }, pageId, options)
  }

  // Panes

  get splitTree(): SplitTree {
    return this.panes.splitTree
  }

  get activePaneId(): string {
    return this.panes.activePaneId
  }

  get visiblePaneCount(): number {
    return this.panes.visiblePaneCount
  }

  getPaneRenderState(paneId: string): EditorStoreState {
    return this.panes.getPaneRenderState(paneId) as EditorStoreState
  }

  setActivePane(paneId: string): boolean {
    return this.panes.setActivePane(paneId)
  }

  splitPane(paneId: string, direction: SplitDirection): PaneState | undefined {
    return this.panes.splitPane(paneId, direction)
  }

  closePane(paneId: string): boolean {
    return this.panes.closePane(paneId)
  }

  resizePane(paneId: string, width: number, height: number): void {
    this.panes.resizePane(paneId, width, height)
  }

  setSplitSizes(splitId: string, sizes: readonly number[]): void {
    this.panes.setSplitSizes(splitId, sizes)
  }

  /** The size a canvas outside any pane reports. */
  setViewportSize(width: number, height: number): void {
    this.viewportSize.width = width
    this.viewportSize.height = height
  }

  /** Shows or hides the profiler on every canvas, all following the current one. */
  toggleProfiler(): void {
    const visible = !this.renderer?.profiler?.visible
    for (const renderer of this.canvasRenderers) renderer.profiler?.setVisible(visible)
    this.requestRepaint()
  }

  /** After the canvas had a frame to report its size: the current page's content fitted into the view. */
  async fitCurrentPageToViewport(): Promise<void> {
    await nextFrame()
    this.zoomToFit()
  }

  // Export

  listSelectionExportFormats(): ExportFormatInfo[] {
    return this.exporter.listSelectionExportFormats()
  }

  exportTarget(target: ExportTarget, formatId: string, options?: ExportOptions): Promise<void> {
    return this.exporter.exportTarget(target, formatId, options)
  }

  exportTargets(requests: readonly ExportRequest[]): Promise<void> {
    return this.exporter.exportTargets(requests)
  }

  exportSelection(scale: number, formatId: string): Promise<void> {
    return this.exporter.exportSelection(scale, formatId)
  }

  getSelectionExportTarget(): ExportTarget {
    return this.exporter.getSelectionExportTarget()
  }

  renderExportImage(nodeIds: readonly string[], scale: number, format: RasterExportFormat, pageId?: string): Promise<Uint8Array | null> {
    return this.exporter.renderExportImage(nodeIds, scale, format, pageId)
  }

  // The document's source and recovery

  setDocumentSource(name: string, format: string, handle: FileHandleLike | null = null, path: string | null = null): void {
    this.documentSource.setDocumentSource(name, format, handle, path)
    this.sourceReplaced()
  }

  setStorageDocumentSource(binding: StorageBinding, name: string): void {
    this.documentSource.setStorageDocumentSource(binding, name)
    this.state.documentName = name
    this.state.autosaveEnabled = true
    this.sourceReplaced()
  }

  /** The next save writes to the path (automation's save and new-document with a path). */
  setPlannedFilePath(path: string): void {
    this.documentSource.setPlannedFilePath(path)
    this.state.documentName = (this.documentSource.downloadName ?? '').replace(/\.fig$/i, '') || 'Untitled'
    this.io?.sourceChanged()
  }

  /** What a save captures before it builds the bytes, so that edits made meanwhile stay unsaved. */
  captureSaveMark(): SaveMark {
    return { version: this.state.sceneVersion, undoTop: this.undo.undoStack.at(-1) ?? null, edits: this.edits }
  }

  /** Records that the document as captured reached a writable source (or was read from one). */
  markSaved(mark: SaveMark = this.captureSaveMark()): void {
    this.state.savedVersion = mark.version
    this.saved = mark
  }

  /**
   * True when the document holds work that is in no file: an edit since the last save or open (one
   * in progress too), or restored content never saved since.
   */
  get hasUnsavedChanges(): boolean {
    const { saved } = this
    return saved === null || this.undo.isBatching || (this.undo.undoStack.at(-1) ?? null) !== saved.undoTop || this.edits !== saved.edits
  }

  saveFigFile(): Promise<boolean> {
    return this.io ? this.io.saveFigFile() : Promise.reject(new Error('Saving is not available here'))
  }

  saveFigFileAs(): Promise<boolean> {
    return this.io ? this.io.saveFigFileAs() : Promise.reject(new Error('Saving is not available here'))
  }

  reloadFromDisk(): Promise<void> {
    return this.io?.reloadFromDisk() ?? Promise.resolve()
  }

  startWatchingCurrentFile(): void {
    this.io?.startWatchingCurrentFile()
  }

  private sourceReplaced(): void {
    this.markSaved()
    this.io?.sourceChanged()
  }

  getSourceIdentity(): SourceIdentity {
    return this.documentSource.identity
  }

  getDocumentFilePath(): string | null {
    return this.documentSource.filePath
  }

  getStorageBinding(): StorageBinding | null {
    return this.documentSource.storageBinding
  }

  /** True once any change was committed to the scene since the store was made (layout results aside). */
  get hasCommittedChanges(): boolean {
    return this.committedChange
  }

  getRecoveryId(): string {
    return this.recoveryId
  }

  /** Continues under a restored snapshot's recovery id and scene clock. */
  adoptRecoverySnapshot(snapshotId: string, sceneVersion: number): void {
    const previousId = this.recoveryId
    this.recoveryId = snapshotId
    this.state.sceneVersion = Math.max(this.state.sceneVersion, sceneVersion)
    // The restored content exists only in the snapshot until it is saved.
    this.saved = null
    this.io?.adoptRecoverySnapshot(previousId, snapshotId, this.state.sceneVersion).catch((error: unknown) => console.warn('[Recovery] Adopting the snapshot failed:', error))
  }

  persistRecoveryNow(): Promise<void> {
    return this.io?.persistRecoveryNow() ?? Promise.resolve()
  }

  /** Ends the store: opened-file resources, subscriptions, page views, then the running preparation. */
  override dispose(): void {
    this.io?.dispose()
    this.releaseGraphResources()
    super.dispose()
    for (const off of this.offs.splice(0)) off()
    this.clearPageViewports()
    this.preparationController.dispose()
  }
}
