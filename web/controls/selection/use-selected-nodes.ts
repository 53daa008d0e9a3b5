// The selected nodes as copies, their merged values, and one step per node for a change of all.
import { computed } from 'vue'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { mergeValues, type MaybeMixed } from './mixed'
import { sceneComputed } from './scene-computed'

export function useSelectedNodes(store: EditorStore) {
  const node = sceneComputed(store, () => store.getSelectedNode())
  const nodes = sceneComputed(store, () => store.getSelectedNodes())
  const isMulti = computed(() => nodes.value.length > 1)
  const active = computed(() => node.value !== null || isMulti.value)
  const activeNode = computed<SceneNode | null>(() => node.value ?? nodes.value[0] ?? null)
  function merged<K extends keyof SceneNode>(key: K): MaybeMixed<SceneNode[K]> {
    return mergeValues(nodes.value.map((entry) => entry[key]))
  }
  return {
    node,
    nodes,
    isMulti,
    active,
    activeNode,
    merged,
    prop: <K extends keyof SceneNode>(key: K) => computed(() => merged(key)),
    updateAllWithUndo(changes: NodeChanges, label: string): void {
      for (const entry of nodes.value) store.updateNodeWithUndo(entry.id, changes, label)
    },
  }
}

export type SelectedNodes = ReturnType<typeof useSelectedNodes>
