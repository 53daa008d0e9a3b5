// The editing engine and the script facade take fonts, layout, the file codec and file paints as
// services; here they get the application's own.
import { disposeFigSession } from '../files/fig/fig-session'
import { populateFigPages } from '../files/fig/populate-fig-pages'
import { initFigCodec } from '../files/fig/fig-schema'
import { fileToFills } from '../files/fig/import/paints'
import { documentReading } from '../files/document-reading'
import { formatRegistry } from '../files/format-registry'
import { exportFileSaver } from '../files/save-exported-file'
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
import { toast } from './toasts/toast-queue'

const figSessions: FileSessions = { prepareCodec: initFigCodec, dispose: disposeFigSession, populatePages: populateFigPages }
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

const storeServices: EditorStoreServices = {
  layout: layoutAdapter,
  fonts: fontManager,
  fontResolution: fontResolver,
  pageFonts,
  files: figSessions,
  outlines: nodeOutlines,
  formats: formatRegistry,
  saver: exportFileSaver,
  snappingPreferences: () => preferences.value.editing.snapping,
  notify: (kind, message) => (kind === 'error' ? toast.error(message) : kind === 'warning' ? toast.warning(message) : toast.info(message)),
}

export function createEditorStore(graph?: SceneGraph): EditorStore {
  return new EditorStore(storeServices, graph)
}

/** The page's tabs: stores made with the application's services, the active one handed to the automation handle. */
export function createAppTabsStore(): TabsStore {
  return new TabsStore({
    createStore: createEditorStore,
    createHeadlessCore: (graph) => createEditorCore({ graph, skipInitialGraphSetup: true }),
    documents: documentReading,
    onActivate: registerActiveStore,
  })
}

export function createPluginFacade(graph: SceneGraph): PluginFacade {
  return new PluginFacade(graph, facadeServices)
}
