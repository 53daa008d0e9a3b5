// The editing engine and the script facade take fonts, layout, the file codec and file paints as
// services; here they get the application's own.
import { disposeFigSession } from '../files/fig/fig-session'
import { initFigCodec } from '../files/fig/fig-schema'
import { fileToFills } from '../files/fig/import/paints'
import { EditorCore, type EditorCoreOptions } from '../model/editor/editor-core'
import type { FileSessions } from '../model/editor/services/file-sessions'
import type { FacadeServices } from '../model/facade/services/facade-services'
import { PluginFacade } from '../model/facade/plugin-facade'
import type { SceneGraph } from '../model/graph/tree/scene-graph'
import { fontManager } from '../render/fonts/font-manager'
import { fontReport } from '../render/fonts/font-report'
import { fontResolver } from '../render/fonts/font-resolver'
import { layoutAdapter } from '../render/layout/layout-adapter'

const figSessions: FileSessions = { prepareCodec: initFigCodec, dispose: disposeFigSession }

const facadeServices: FacadeServices = {
  readFilePaints: (paints) => fileToFills(paints),
  fontStatus: (graph, rootIds) => fontReport(graph, rootIds),
}

type AppEditorOptions = Omit<EditorCoreOptions, 'layout' | 'fonts' | 'fontResolution' | 'files'>

export function createEditorCore(options: AppEditorOptions = {}): EditorCore {
  return new EditorCore({ ...options, layout: layoutAdapter, fonts: fontManager, fontResolution: fontResolver, files: figSessions })
}

export function createPluginFacade(graph: SceneGraph): PluginFacade {
  return new PluginFacade(graph, facadeServices)
}
