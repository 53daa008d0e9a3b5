// The stroke section: alignment, caps, joins, miter limit, dashes and per-side weights.
import { computed, ref } from 'vue'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { StrokeAlign, StrokeCap, StrokeJoin } from '../../model/graph/nodes/paint-types'
import { useEditor } from '../../canvas/editor-injection'
import { MIXED } from '../selection/mixed'
import { useSelectedNodes } from '../selection/use-selected-nodes'
import { batchIfSeveral } from '../undo/user-batch'
import {
  BORDER_SIDES,
  defaultStroke,
  STROKE_ALIGN_OPTIONS,
  STROKE_CAP_OPTIONS,
  STROKE_JOIN_OPTIONS,
  STROKE_SIDE_OPTIONS,
  type BorderSide,
  type StrokeSide,
} from './stroke-options'
import { borderWeight, borderWeightField, currentSides, dashState, sideChanges, toggleDashChanges } from './stroke-sides'

const vertexCaps = (node: SceneNode) => (node.vectorNetwork?.vertices ?? []).flatMap((vertex) => (vertex.strokeCap === undefined ? [] : [vertex.strokeCap]))

/** The changes of a cap: the node's, every stroke's, and a network without vertex caps of their own. */
function capChanges(node: SceneNode, cap: StrokeCap): NodeChanges {
  const changes: NodeChanges = { strokeCap: cap, strokes: node.strokes.map((stroke) => ({ ...stroke, cap })) }
  const network = node.vectorNetwork
  if (network && vertexCaps(node).length > 0) {
    changes.vectorNetwork = { ...network, vertices: network.vertices.map(({ strokeCap: _own, ...vertex }) => vertex) }
  }
  return changes
}

export function useStrokeControls() {
  const store = useEditor()
  const { nodes, merged } = useSelectedNodes(store)
  const sideMenuOpen = ref(false)
  /** Each node's miter limit before the first live change of the running edit. */
  const miterBefore = new Map<string, number>()

  function eachSelected(label: string, write: (node: SceneNode) => void): void {
    const all = nodes.value
    batchIfSeveral(store, label, all.length, () => all.forEach(write))
  }
  function updateMiterLimit(value: number): void {
    for (const node of nodes.value) {
      if (!miterBefore.has(node.id)) miterBefore.set(node.id, node.strokeMiterLimit)
      store.updateNode(node.id, { strokeMiterLimit: Math.max(1, value) })
    }
  }

  return {
    alignOptions: STROKE_ALIGN_OPTIONS,
    capOptions: STROKE_CAP_OPTIONS,
    joinOptions: STROKE_JOIN_OPTIONS,
    sideOptions: STROKE_SIDE_OPTIONS,
    borderSides: BORDER_SIDES,
    defaultStroke,
    sideMenuOpen,
    advancedActive: computed(() => nodes.value.length > 0 && nodes.value.every((node) => node.strokes.length > 0)),
    cap: computed(() => (nodes.value.some((node) => vertexCaps(node).some((cap) => cap !== node.strokeCap)) ? MIXED : merged('strokeCap'))),
    join: computed(() => merged('strokeJoin')),
    miterLimit: computed(() => merged('strokeMiterLimit')),
    setCap: (cap: StrokeCap) => eachSelected('Change stroke cap', (node) => store.updateNodeWithUndo(node.id, capChanges(node, cap), 'Change stroke cap')),
    setJoin: (join: StrokeJoin) =>
      eachSelected('Change stroke join', (node) =>
        store.updateNodeWithUndo(node.id, { strokeJoin: join, strokes: node.strokes.map((stroke) => ({ ...stroke, join })) }, 'Change stroke join'),
      ),
    updateMiterLimit,
    commitMiterLimit(value: number): void {
      if (miterBefore.size === 0) updateMiterLimit(value)
      const before = new Map(miterBefore)
      miterBefore.clear()
      const label = 'Change stroke miter limit'
      batchIfSeveral(store, label, before.size, () => {
        for (const [id, limit] of before) store.commitNodeUpdate(id, { strokeMiterLimit: limit }, label)
      })
    },
    updateAlign: (align: StrokeAlign, node: SceneNode) =>
      store.updateNodeWithUndo(node.id, { strokes: node.strokes.map((stroke) => ({ ...stroke, align })) }, 'Change stroke align'),
    currentAlign: (node: SceneNode | null): StrokeAlign => node?.strokes[0]?.align ?? 'CENTER',
    currentSides,
    dashState,
    toggleDash: toggleDashChanges,
    setDash: (node: SceneNode | null, value: number): NodeChanges => ({ dashPattern: [Math.max(1, value), dashState(node).gap] }),
    setGap: (node: SceneNode | null, value: number): NodeChanges => ({ dashPattern: [dashState(node).dash, Math.max(1, value)] }),
    borderWeight,
    selectSide(side: StrokeSide, node: SceneNode): void {
      const { changes, label } = sideChanges(side, node)
      store.updateNodeWithUndo(node.id, changes, label)
      sideMenuOpen.value = false
    },
    updateBorderWeight: (side: BorderSide, value: number, node: SceneNode) =>
      store.updateNodeWithUndo(node.id, { [borderWeightField(side)]: value }, 'Change stroke weight'),
  }
}
