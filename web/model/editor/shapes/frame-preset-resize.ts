// Resizing a frame to a preset's size, its descendants following their constraints, as one step.
import { assertLibraryEditable } from '../../graph/components/library-guard'
import { descendantSnapshots, type GeometrySnapshot } from '../../graph/geometry/geometry-snapshot'
import { rescaleDescendants, type BoxSize } from '../../graph/geometry/rescale-descendants'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'
import { pickOwnFields } from '../utilities/pick-own-fields'

type PresetResizeContext = Pick<EditorContext, 'graph' | 'undo' | 'runLayoutForNode' | 'requestRender'>

const FRAME_KEYS = ['width', 'height', 'primaryAxisSizing', 'counterAxisSizing', 'layoutGrow', 'layoutAlignSelf'] as const
type Snapshots = Map<string, GeometrySnapshot> | undefined

function parentStretches(graph: SceneGraph, frame: SceneNode): boolean {
  const parent = graph.getNode(frame.parentId ?? '')
  if (!parent || frame.layoutPositioning === 'ABSOLUTE' || parent.layoutMode === 'NONE') return false
  return parent.layoutMode === 'GRID' || parent.counterAxisAlign === 'STRETCH'
}

function writeAll(graph: SceneGraph, changes: ReadonlyMap<string, NodeChanges>): void {
  for (const [id, values] of changes) graph.updateNode(id, values)
}

export function createPresetResize(ctx: PresetResizeContext) {
  return function resizeFrameToPreset(frameId: string, size: BoxSize): void {
    const graph = ctx.graph
    const frame = graph.getNode(frameId)
    if (!frame || frame.type !== 'FRAME') return
    assertLibraryEditable(graph, frameId)
    const before = pickOwnFields(frame, FRAME_KEYS) as NodeChanges
    const stretchedSelf = frame.layoutAlignSelf === 'STRETCH' || (frame.layoutAlignSelf === 'AUTO' && parentStretches(graph, frame))
    const after: NodeChanges = {
      width: size.width,
      height: size.height,
      primaryAxisSizing: 'FIXED',
      counterAxisSizing: 'FIXED',
      layoutGrow: 0,
      layoutAlignSelf: stretchedSelf ? 'MIN' : frame.layoutAlignSelf,
    }
    if (FRAME_KEYS.every((key) => before[key] === after[key])) return

    const box = (values: NodeChanges): BoxSize => ({ width: values.width ?? 0, height: values.height ?? 0 })
    // Twice: the first layout may change the frame's box (its parent's layout), the second pass settles on it.
    const apply = (from: NodeChanges, to: NodeChanges, snapshots: Snapshots) => {
      for (let pass = 0; pass < 2; pass++) {
        graph.updateNode(frameId, to)
        if (snapshots) writeAll(graph, rescaleDescendants(graph, frameId, box(from), box(to), snapshots))
        ctx.runLayoutForNode(frameId)
      }
    }
    const start = descendantSnapshots(graph, frameId)
    apply(before, after, start)
    const end = descendantSnapshots(graph, frameId)
    ctx.undo.push({
      label: 'Resize frame to preset',
      forward: () => apply(before, after, start),
      inverse: () => {
        apply(after, before, end)
        graph.updateNode(frameId, before)
        if (start) writeAll(graph, start)
        ctx.runLayoutForNode(frameId)
      },
    })
    ctx.requestRender()
  }
}
