import type { SceneNode } from '../graph/nodes/node-types'
import { SceneGraph } from '../graph/tree/scene-graph'
import { FakeFileSessions } from './services/fake-file-sessions'
import { FakeFontLoader } from './services/fake-font-loader'
import { FakeLayoutAdapter } from './services/fake-layout-adapter'
import { FakePageFonts } from './services/fake-page-fonts'
import { EditorCore, type EditorCoreOptions } from './editor-core'

/**
 * A headless editor over a new graph with the test layout engine, no fonts, no font notifications,
 * logged file sessions and a silent error log.
 */
export function headlessEditor(options: Partial<EditorCoreOptions> = {}) {
  const graph = options.graph ?? new SceneGraph()
  const layout = new FakeLayoutAdapter()
  const files = new FakeFileSessions()
  const errors: unknown[][] = []
  const core = new EditorCore({
    graph,
    layout,
    fonts: new FakeFontLoader(),
    fontResolution: { subscribe: () => () => {} },
    pageFonts: new FakePageFonts(),
    files,
    reportError: (...args) => void errors.push(args),
    ...options,
  })
  const page = graph.getPages()[0] as SceneNode
  return { core, graph, layout, files, page, errors }
}

/** An auto-layout column hugging one self-sizing text, under the page. */
export function columnWithText(graph: SceneGraph, pageId: string) {
  const frame = graph.createNode('FRAME', pageId, {
    layoutMode: 'VERTICAL',
    primaryAxisSizing: 'HUG',
    counterAxisSizing: 'HUG',
    paddingTop: 10,
    paddingBottom: 10,
    paddingLeft: 8,
    paddingRight: 8,
  })
  const text = graph.createNode('TEXT', frame.id, { text: 'Hello', fontSize: 10, textAutoResize: 'WIDTH_AND_HEIGHT' })
  return { frame, text }
}
