// Entering and leaving vector node editing, writing the live network back into the node, and the mode's own history.
import { cloneVectorNetwork, transformVectorNetwork, vectorNetworksEqual } from '../../graph/geometry/vector-network'
import type { VectorNetwork } from '../../graph/nodes/vector-types'
import { checkLibraryEditability } from '../../graph/components/library-guard'
import { absoluteTransform } from '../../graph/tree/transform'
import type { EditorContext } from '../editor-context'
import type { NodeUpdates } from '../node-updates/node-updates'
import { pageNetworkChanges } from './network-placement'
import { getLiveNetwork, getNodeEditState, setNodeEditNetwork, type NodeEditState } from './node-edit-state'

export type NodeEditContext = Pick<EditorContext, 'graph' | 'state' | 'requestRender' | 'requestRepaint' | 'setSelectedIds'>

export function createNodeEditMode(ctx: NodeEditContext, updates: Pick<NodeUpdates, 'updateNodeWithUndo'>) {
  const current = () => getNodeEditState(ctx.state)
  const editedVector = (edit: NodeEditState) => {
    const node = ctx.graph.getNode(edit.nodeId)
    return node?.type === 'VECTOR' ? node : null
  }

  function enterNodeEditMode(nodeId: string): void {
    const node = ctx.graph.getNode(nodeId)
    // A vector of a read-only library definition is not edited, so nothing would be refused at the commit.
    if (node?.type !== 'VECTOR' || !node.vectorNetwork || !checkLibraryEditability(ctx.graph, nodeId).editable) return
    if (current()) exitNodeEditMode(true)
    const absolute = transformVectorNetwork(absoluteTransform(node, ctx.graph), node.vectorNetwork)
    ctx.state.snapGuides = []
    const edit: NodeEditState = {
      nodeId,
      origNetwork: cloneVectorNetwork(node.vectorNetwork),
      origBounds: { x: node.x, y: node.y, width: node.width, height: node.height },
      origAbsNetwork: cloneVectorNetwork(absolute),
      vertices: absolute.vertices,
      segments: absolute.segments,
      regions: absolute.regions,
      history: [],
      future: [],
      futureBaseline: null,
      selectedVertexIndices: [],
      selectedHandles: [],
      draggedHandleInfo: null,
      hoveredHandleInfo: null,
    }
    ctx.state.nodeEditState = edit as unknown as Record<string, unknown>
    ctx.setSelectedIds(new Set([nodeId]))
    ctx.requestRender()
  }

  /** One "Edit vector" step when the live network differs from the last committed one. */
  function commitNodeEditChanges(): void {
    const edit = current()
    const node = edit && editedVector(edit)
    if (!edit || !node) return
    const live = getLiveNetwork(edit)
    if (vectorNetworksEqual(live, edit.origAbsNetwork)) return
    const changes = pageNetworkChanges(node, ctx.graph, live)
    if (!changes) return
    updates.updateNodeWithUndo(node.id, changes, 'Edit vector')
    const after = ctx.graph.getNode(node.id)
    if (after?.type === 'VECTOR' && after.vectorNetwork) {
      edit.origNetwork = cloneVectorNetwork(after.vectorNetwork)
      edit.origBounds = { x: after.x, y: after.y, width: after.width, height: after.height }
      // The live network itself, not a round trip through the node's transform, so that an unchanged exit records nothing.
      edit.origAbsNetwork = live
    }
    ctx.requestRender()
  }

  /** Ends the mode; without the commit flag the node gets its box and network from the last commit back. */
  function exitNodeEditMode(commit = true): void {
    const edit = current()
    if (!edit) return
    ctx.state.snapGuides = []
    ctx.requestRender()
    if (editedVector(edit)) {
      if (commit) commitNodeEditChanges()
      else {
        ctx.graph.updateNode(edit.nodeId, { ...edit.origBounds, vectorNetwork: cloneVectorNetwork(edit.origNetwork) })
        ctx.requestRender()
      }
    }
    ctx.state.nodeEditState = null
  }

  function nodeEditPushHistory(): void {
    const edit = current()
    if (edit) edit.history.push(getLiveNetwork(edit))
  }

  function makeLive(edit: NodeEditState, network: VectorNetwork): void {
    setNodeEditNetwork(edit, network)
    edit.futureBaseline = cloneVectorNetwork(network)
    edit.selectedVertexIndices = []
    edit.selectedHandles = []
    edit.hoveredHandleInfo = null
    ctx.requestRender()
  }

  /** Moves one snapshot from `from` to live, the live network onto `to`; an edit after the last undo drops the redo list. */
  function step(direction: 'undo' | 'redo'): void {
    const edit = current()
    if (!edit) return
    const live = getLiveNetwork(edit)
    if (edit.futureBaseline && edit.future.length > 0 && !vectorNetworksEqual(live, edit.futureBaseline)) {
      edit.future = []
      edit.futureBaseline = null
    }
    const [from, to] = direction === 'undo' ? [edit.history, edit.future] : [edit.future, edit.history]
    let snapshot = from.pop()
    while (snapshot && vectorNetworksEqual(snapshot, live)) snapshot = from.pop()
    if (!snapshot) return
    to.push(live)
    makeLive(edit, snapshot)
  }

  /** Undoes the drag in progress: the newest snapshot becomes live and leaves the history. */
  function nodeEditCancelDrag(): void {
    const edit = current()
    const snapshot = edit?.history.pop()
    if (!edit || !snapshot) return
    setNodeEditNetwork(edit, snapshot)
    ctx.requestRender()
  }

  return {
    enterNodeEditMode,
    exitNodeEditMode,
    commitNodeEditChanges,
    nodeEditPushHistory,
    nodeEditUndo: () => step('undo'),
    nodeEditRedo: () => step('redo'),
    nodeEditCancelDrag,
  }
}

export type NodeEditMode = ReturnType<typeof createNodeEditMode>
