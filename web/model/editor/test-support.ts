import type { SceneNode } from '../graph/nodes/node-types'
import { SceneGraph } from '../graph/tree/scene-graph'
import { FakeLayoutAdapter } from '../../render/services/fake-layout-adapter'
import { EditorCore, type EditorCoreOptions } from './editor-core'

/** A headless editor over a new graph with the test layout engine, no font notifications and a silent error log. */
export function headlessEditor(options: Partial<EditorCoreOptions> = {}) {
  const graph = options.graph ?? new SceneGraph()
  const layout = new FakeLayoutAdapter()
  const errors: unknown[][] = []
  const core = new EditorCore({
    graph,
    layout,
    fontResolution: { subscribe: () => () => {} },
    reportError: (...args) => void errors.push(args),
    ...options,
  })
  const page = graph.getPages()[0] as SceneNode
  return { core, graph, layout, page, errors }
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
