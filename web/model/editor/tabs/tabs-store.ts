import { computed, ref, shallowRef, type ComputedRef } from 'vue'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorCore } from '../editor-core'
import type { PreparationProgress } from '../preparation-events'
import type { DocumentReading, OpenableFile } from '../services/document-reading'
import type { RecoverySnapshotRecord, RecoverySnapshots } from '../services/document-recovery'
import type { FileHandleLike } from '../store/document-source'
import type { EditorStore } from '../store/editor-store'
import type { DiagnosticsSink } from '../../../platform/diagnostics/diagnostics-sink'
import type { CloudDocuments, StorageDocument } from '../services/cloud-documents'
import type { CoverThumbnails } from '../services/cover-thumbnails'
import type { NoticeKind } from '../services/store-services'
import { CoverThumbnailKeeper } from './cover-thumbnails'
import { currentEditorStore } from './current-store'
import { nextFrame } from './next-frame'
import { openFileInTab } from './open-file'
import { PendingOpenRegistry } from './pending-open-registry'
import { restoreSnapshotInTab } from './recovery-restore'
import { openStorageDocumentInTab } from './storage-open'

export const RECOVERY_WAIT_LOG_MS = 10_000

export interface TabRecord {
  id: string
  store: EditorStore
  kind: 'home' | 'document'
}

export interface TabSummary {
  id: string
  name: string
  isHome: boolean
  isPreparing: boolean
  preparationProgress: PreparationProgress | null
  isActive: boolean
  /** The document holds work that is in no file. */
  hasUnsavedChanges: boolean
}

export interface TabsStoreOptions {
  createStore(graph?: SceneGraph): EditorStore
  /** A core without canvas over an imported graph, for preparing its first page before the store takes it. */
  createHeadlessCore(graph: SceneGraph): EditorCore
  documents: DocumentReading
  recoverySnapshots?: RecoverySnapshots
  cloudDocuments?: CloudDocuments
  /** Records failed cloud operations. */
  diagnostics?: Pick<DiagnosticsSink, 'recordStorageOperationFailed'>
  /** Shows a short message to the user (a toast). */
  notify?: (kind: NoticeKind, message: string) => void
  /** The cover thumbnails of recent `.fig` files (desktop). */
  coverThumbnails?: CoverThumbnails
  /** Hands the newly active store on (the page's automation handle). */
  onActivate?(store: EditorStore): void
  /** Waits for the next animation frame. */
  nextFrame?(): Promise<void>
  /** Asks Save / Don't Save / Cancel before unsaved work is closed; without it tabs close as they are. */
  confirmUnsaved?(names: string[]): Promise<'save' | 'discard' | 'cancel'>
}

/** The history is not reactive: reading the scene clock and the saved version makes the marker follow both. */
function unsavedMarker(store: EditorStore): boolean {
  void store.state.sceneVersion
  void store.state.savedVersion
  return store.hasUnsavedChanges
}

/** The tab an open fills, and whether the open made it. */
export interface ChosenTab {
  tab: TabRecord
  created: boolean
  /** The tab was Home until this open took it. */
  fromHome: boolean
}

/**
 * The open documents of the window, one store per tab, one of them active. Decides which tab a
 * document opens in, never opens one file twice, and always leaves a tab open.
 */
export class TabsStore {
  readonly tabList = shallowRef<TabRecord[]>([])
  readonly activeTabId = ref('')
  readonly activeTab: ComputedRef<TabRecord | undefined>
  readonly tabs: ComputedRef<TabSummary[]>
  readonly pendingOpens = new PendingOpenRegistry()
  readonly covers: CoverThumbnailKeeper
  private tabCounter = 0
  private readonly closing = new Set<string>()

  constructor(readonly options: TabsStoreOptions) {
    this.covers = new CoverThumbnailKeeper(options.coverThumbnails, (graph, pageIds) => options.documents.populatePages(graph, pageIds))
    this.activeTab = computed(() => this.tabList.value.find((tab) => tab.id === this.activeTabId.value))
    this.tabs = computed(() =>
      this.tabList.value.map((tab) => ({
        id: tab.id,
        name: tab.store.state.documentName,
        isHome: tab.kind === 'home',
        isPreparing: tab.store.state.preparation !== null,
        preparationProgress: tab.store.state.preparation?.progress ?? null,
        isActive: tab.id === this.activeTabId.value,
        hasUnsavedChanges: unsavedMarker(tab.store),
      })),
    )
  }

  // Queries

  getActiveTabId(): string {
    return this.activeTabId.value
  }

  getTabById(tabId: string): TabRecord | undefined {
    return this.tabList.value.find((tab) => tab.id === tabId)
  }

  getTabForStore(store: EditorStore): TabRecord | undefined {
    return this.tabList.value.find((tab) => tab.store === store)
  }

  getTabsSnapshot(): TabRecord[] {
    return [...this.tabList.value]
  }

  tabCount(): number {
    return this.tabList.value.length
  }

  getActiveStore(): EditorStore {
    const tab = this.activeTab.value
    if (!tab) throw new Error('No active tab')
    return tab.store
  }

  // Tabs

  createHomeTab(): TabRecord {
    return this.append('home', this.options.createStore())
  }

  createTab(store?: EditorStore, graph?: SceneGraph): TabRecord {
    return this.append('document', store ?? this.options.createStore(graph))
  }

  createDocumentInCurrentTab(): TabRecord {
    const active = this.activeTab.value
    if (active?.kind === 'home') return this.leaveHome(active.id) as TabRecord
    return this.createTab()
  }

  /** A Home tab becomes a document tab with the same id and store. */
  leaveHome(tabId: string): TabRecord | undefined {
    const tab = this.getTabById(tabId)
    if (tab?.kind !== 'home') return tab
    const changed: TabRecord = { ...tab, kind: 'document' }
    this.tabList.value = this.tabList.value.map((entry) => (entry.id === tabId ? changed : entry))
    return changed
  }

  switchTab(tabId: string): void {
    if (this.getTabById(tabId)) this.activate(tabId)
  }

  /** Activates the Home tab, making one when there is none. */
  showNewTab(): TabRecord {
    const home = this.tabList.value.find((tab) => tab.kind === 'home')
    if (!home) return this.createHomeTab()
    this.activate(home.id)
    return home
  }

  /**
   * Closes a tab once its recovery snapshot is written; however long that takes, the tab is not
   * dropped before, so a slow write only delays the close (and says so after 10 s).
   */
  async closeTab(tabId: string): Promise<void> {
    const tab = this.getTabById(tabId)
    if (!tab || this.closing.has(tabId)) return
    if (tab.kind === 'home' && this.tabList.value.length === 1) return
    this.closing.add(tabId)
    try {
      if (!(await this.settleUnsaved([tab]))) return
      this.covers.forget(tab.store)
      tab.store.preparationController.dispose()
      await this.persistBeforeClosing(tab)
      tab.store.dispose()
      const position = this.tabList.value.findIndex((entry) => entry.id === tabId)
      const wasActive = this.activeTabId.value === tabId
      this.tabList.value = this.tabList.value.filter((entry) => entry.id !== tabId)
      const left = this.tabList.value
      if (left.length === 0) this.createHomeTab()
      else if (wasActive) this.activate((left[Math.min(position, left.length - 1)] as TabRecord).id)
    } finally {
      this.closing.delete(tabId)
    }
  }

  /**
   * Unsaved work is never dropped silently: asks about the tabs holding any, and saves them when
   * asked to. False when the close must not go on (cancelled, or a save did not finish).
   */
  async settleUnsaved(tabs: readonly TabRecord[] = this.tabList.value): Promise<boolean> {
    const unsaved = tabs.filter((tab) => tab.store.hasUnsavedChanges)
    if (unsaved.length === 0 || !this.options.confirmUnsaved) return true
    const answer = await this.options.confirmUnsaved(unsaved.map((tab) => tab.store.state.documentName))
    if (answer === 'cancel') return false
    if (answer === 'discard') return true
    for (const tab of unsaved) {
      this.activate(tab.id)
      if (!(await tab.store.saveFigFile())) return false
    }
    return true
  }

  /**
   * The tab an open fills: the Home tab, or an "Untitled" document nobody has touched (nothing to undo,
   * no committed change, no file, cloud canvas or room); else a new tab, so an open never replaces work.
   */
  chooseTabForOpen(): ChosenTab {
    const active = this.activeTab.value
    if (active?.kind === 'home') return { tab: this.leaveHome(active.id) as TabRecord, created: false, fromHome: true }
    const store = active?.store
    if (active && store && store.state.documentName === 'Untitled' && !store.undo.canUndo && !store.hasCommittedChanges && !store.documentSource.isBound) {
      return { tab: active, created: false, fromHome: false }
    }
    return { tab: this.createTab(), created: true, fromHome: false }
  }

  /** A failed open gives up the tab it took: a new one is closed, and one taken from Home goes back to Home. */
  async releaseChosenTab(chosen: ChosenTab): Promise<void> {
    if (!chosen.created && !chosen.fromHome) return
    await this.closeTab(chosen.tab.id)
    if (chosen.fromHome) this.showNewTab()
  }

  // Documents

  openFileInNewTab(file: OpenableFile, handle?: FileHandleLike | null, path?: string | null): Promise<void> {
    return openFileInTab(this, file, handle ?? null, path ?? null)
  }

  openStorageDocumentInNewTab(document: StorageDocument): Promise<void> {
    return openStorageDocumentInTab(this, document)
  }

  listRecoverySnapshots(): Promise<Omit<RecoverySnapshotRecord, 'figBytes'>[]> {
    return this.options.recoverySnapshots?.list() ?? Promise.resolve([])
  }

  restoreRecoverySnapshot(snapshotId: string): Promise<void> {
    return restoreSnapshotInTab(this, snapshotId)
  }

  discardRecoverySnapshot(snapshotId: string): Promise<void> {
    return this.options.recoverySnapshots?.remove(snapshotId) ?? Promise.resolve()
  }

  /** Every tab writes its recovery snapshot now; resolves when all are written. */
  async prepareForReload(): Promise<void> {
    await Promise.all(this.tabList.value.map((tab) => tab.store.persistRecoveryNow()))
  }

  waitForFrame(): Promise<void> {
    return (this.options.nextFrame ?? nextFrame)()
  }

  activate(tabId: string): void {
    const tab = this.getTabById(tabId)
    if (!tab) return
    const previous = this.activeTab.value?.store
    if (previous && previous !== tab.store) {
      previous.state.snapGuides = []
      previous.state.layoutInsertIndicator = null
      previous.state.dropTargetId = null
    }
    this.activeTabId.value = tabId
    currentEditorStore.value = tab.store
    this.tabList.value = [...this.tabList.value]
    this.options.onActivate?.(tab.store)
  }

  private append(kind: TabRecord['kind'], store: EditorStore): TabRecord {
    const tab: TabRecord = { id: `tab-${++this.tabCounter}`, store, kind }
    this.tabList.value = [...this.tabList.value, tab]
    this.activate(tab.id)
    return tab
  }

  private async persistBeforeClosing(tab: TabRecord): Promise<void> {
    const timer = setTimeout(
      () => console.warn(`[Recovery] Still waiting for the recovery snapshot of “${tab.store.state.documentName}” before closing its tab`),
      RECOVERY_WAIT_LOG_MS,
    )
    try {
      await tab.store.persistRecoveryNow()
    } catch (error) {
      console.error('[Recovery] Writing the snapshot of a closing tab failed:', error)
    } finally {
      clearTimeout(timer)
    }
  }
}
