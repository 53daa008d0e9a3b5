import { bench, describe } from 'vitest'
import { heapBytesPerItem, reportRatio } from '../../graph/bench/measure'
import { SceneGraph } from '../../graph/tree/scene-graph'
import { FakeFileSessions } from '../services/fake-file-sessions'
import { FakePageFonts } from '../services/fake-page-fonts'
import { FakeFontLoader } from '../services/fake-font-loader'
import type { LayoutAdapter } from '../services/layout-adapter'
import { EditorCore } from '../editor-core'

const UPDATES = 10_000

/** Layout that does nothing, so that the figure is the editor's own overhead. */
const idleLayout: LayoutAdapter = {
  computeAllLayouts: () => {},
  layoutSteps: () => [][Symbol.iterator](),
  computeNodeLayout: () => {},
  setTextMeasurer: () => {},
  getTextMeasurer: () => undefined,
  estimateTextSize: () => ({ width: 0, height: 0 }),
}

/** 100 frames of 100 rectangles. */
function buildGraph(): { graph: SceneGraph; ids: string[] } {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]?.id as string
  const ids: string[] = []
  for (let f = 0; f < 100; f++) {
    const frame = graph.createNode('FRAME', page, { x: f * 1100, width: 1000, height: 1000 })
    for (let c = 0; c < 100; c++) ids.push(graph.createNode('RECTANGLE', frame.id, { x: c * 10, width: 8, height: 8 }).id)
  }
  return { graph, ids }
}

function editorOver(graph: SceneGraph): EditorCore {
  return new EditorCore({
    graph,
    layout: idleLayout,
    fonts: new FakeFontLoader(),
    fontResolution: { subscribe: () => () => {} },
    pageFonts: new FakePageFonts(),
    files: new FakeFileSessions(),
  })
}

describe('node updates through the editor', () => {
  const direct = buildGraph()
  const edited = buildGraph()
  const core = editorOver(edited.graph)
  let step = 0

  const throughEditor = () => {
    step += 1
    for (const id of edited.ids) core.updateNodeWithUndo(id, { x: step, opacity: (step % 10) / 10 }, 'Move')
  }
  const straightIntoGraph = () => {
    step += 1
    for (const id of direct.ids) direct.graph.updateNode(id, { x: step, opacity: (step % 10) / 10 })
  }

  reportRatio('10,000 node updates with undo recorded', throughEditor, 'direct graph update', straightIntoGraph)

  const measured = buildGraph()
  const unlimited = editorOver(measured.graph)
  unlimited.undo.limit = 0
  const bytes = heapBytesPerItem(() => {
    measured.ids.forEach((id, k) => unlimited.updateNodeWithUndo(id, { x: k, opacity: 0.5 }, 'Move'))
    return unlimited.undo.undoStack
  }, UPDATES)
  console.log(`memory per undo entry (two fields of one node): ${bytes.toFixed(0)} bytes`)

  bench('10,000 node updates with undo recorded', throughEditor, { time: 1000 })
  bench('direct graph update floor', straightIntoGraph, { time: 1000 })
})
