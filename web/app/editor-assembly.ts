// The editing engine and the script facade take fonts, layout, the file codec and file paints as
// services; here they get the application's own.
import { disposeFigSession } from '../files/fig/fig-session'
import { buildFigPagesInSlices } from '../files/fig/populate-fig-pages'
import { initFigCodec } from '../files/fig/fig-schema'
import { fileToFills } from '../files/fig/import/paints'
import { documentReading } from '../files/document-reading'
import { createDocumentIO } from '../files/documents/document-io'
import { documentPlatform } from '../files/documents/document-platform'
import { encodeStoreDocument } from '../files/documents/encode-document'
import { openRecoverySnapshotStore } from '../files/recovery/fallback-snapshot-store'
import { formatRegistry } from '../files/format-registry'
import { exportFileSaver } from '../files/save-exported-file'
import { clipboardPayloadReader } from '../files/clipboard/clipboard-payload-reader'
import { createFigmaImageFetcher } from '../files/clipboard/fetch-figma-images'
import { proxyFetch } from '../platform/http/proxy-fetch'
import { IS_DESKTOP } from '../platform/host/host'
import { currentFigmaImageServiceURL } from '../platform/settings/figma-image-service'
import { EditorCore, type EditorCoreOptions } from '../model/editor/editor-core'
import type { EditorStoreServices } from '../model/editor/services/store-services'
import { EditorStore } from '../model/editor/store/editor-store'
import { TabsStore } from '../model/editor/tabs/tabs-store'
import { preferences } from '../platform/settings/preferences'
import type { FileSessions } from '../model/editor/services/file-sessions'
import type { FacadeServices } from '../model/facade/services/facade-services'
import { PluginFacade } from '../model/facade/plugin-facade'
import type { SceneGraph } from '../model/graph/tree/scene-graph'
import { loadedCanvasKit } from '../render/canvaskit/load-canvaskit'
import { fontManager } from '../render/fonts/font-manager'
import { fontReport } from '../render/fonts/font-report'
import { createPageFonts } from '../render/fonts/page-fonts'
import { fontResolver } from '../render/fonts/font-resolver'
import { createNodeOutlineService } from '../render/geometry/outline-service'
import { layoutAdapter } from '../render/layout/layout-adapter'
import { registerActiveStore } from './automation-handle'
import { traceMark } from '../render/trace/trace-marks'
import { documentNotices } from './document-notices'
import { askToSaveChanges } from './unsaved-changes'
import { toast } from './toasts/toast-queue'
import { appImageNotices } from './image-notices'
import { provideImageNotices } from '../canvas/images/image-notices'
import { reportUnloadableImagesOnOpen } from '../canvas/images/unloadable-images'
import { diagnosticsSink } from '../platform/diagnostics/diagnostics-recorders'
import { appCloudDocuments, saveStorageRevision } from './storage-assembly'
import { recentCoverThumbnails } from '../workspace/recents/recent-thumbnails'

const figSessions: FileSessions = { prepareCodec: initFigCodec, dispose: disposeFigSession, populatePages: (graph, pageIds) => buildFigPagesInSlices(graph, pageIds) }
const pageFonts = createPageFonts(fontManager)

const facadeServices: FacadeServices = {
  readFilePaints: (paints) => fileToFills(paints),
  fontStatus: (graph, rootIds) => fontReport(graph, rootIds),
}

const nodeOutlines = createNodeOutlineService(loadedCanvasKit)

type AppEditorOptions = Omit<EditorCoreOptions, 'layout' | 'fonts' | 'fontResolution' | 'pageFonts' | 'files' | 'outlines'>

export function createEditorCore(options: AppEditorOptions = {}): EditorCore {
  return new EditorCore({ ...options, layout: layoutAdapter, fonts: fontManager, fontResolution: fontResolver, pageFonts, files: figSessions, outlines: nodeOutlines })
}

/** The page's one recovery database, shared by every tab. */
export const recoverySnapshots = openRecoverySnapshotStore()

const storeServices: EditorStoreServices = {
  layout: layoutAdapter,
  fonts: fontManager,
  fontResolution: fontResolver,
  pageFonts,
  files: figSessions,
  outlines: nodeOutlines,
  formats: formatRegistry,
  saver: exportFileSaver,
  clipboardPayloads: clipboardPayloadReader,
  // Figma's image service answers only the desktop host's requests.
  resolveFigmaClipboardImages: IS_DESKTOP ? createFigmaImageFetcher({ fetch: proxyFetch, serviceURL: currentFigmaImageServiceURL }) : undefined,
  snappingPreferences: () => preferences.value.editing.snapping,
  traceMark,
  diagnostics: diagnosticsSink,
  notify: (kind, message) => (kind === 'error' ? toast.error(message) : kind === 'warning' ? toast.warning(message) : toast.info(message)),
  documentIO: (store) =>
    createDocumentIO(store, {
      platform: documentPlatform,
      notices: documentNotices,
      documents: documentReading,
      createHeadlessCore: (graph) => createEditorCore({ graph, skipInitialGraphSetup: true }),
      snapshots: recoverySnapshots,
      recoveryEnabled: () => preferences.value.recovery.enabled,
      encode: encodeStoreDocument,
      writeCloudRevision: saveStorageRevision,
    }),
}

provideImageNotices(appImageNotices)

export function createEditorStore(graph?: SceneGraph): EditorStore {
  const store = new EditorStore(storeServices, graph)
  reportUnloadableImagesOnOpen(store)
  return store
}

/** The page's tabs: stores made with the application's services, the active one handed to the automation handle. */
export function createAppTabsStore(): TabsStore {
  return new TabsStore({
    createStore: createEditorStore,
    createHeadlessCore: (graph) => createEditorCore({ graph, skipInitialGraphSetup: true }),
    documents: documentReading,
    recoverySnapshots,
    onActivate: registerActiveStore,
    confirmUnsaved: askToSaveChanges,
    cloudDocuments: appCloudDocuments,
    diagnostics: diagnosticsSink,
    notify: storeServices.notify,
    coverThumbnails: IS_DESKTOP ? recentCoverThumbnails : undefined,
  })
}

export function createPluginFacade(graph: SceneGraph): PluginFacade {
  return new PluginFacade(graph, facadeServices)
}
