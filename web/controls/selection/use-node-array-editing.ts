// Edits of one entry of a list field (fills, strokes, effects) on every target node, a step per node.
import type { ComputedRef } from 'vue'
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'

interface ArrayEditingSource {
  store: EditorStore
  nodes: ComputedRef<SceneNode[]>
  activeNode: ComputedRef<SceneNode | null>
  isMulti: ComputedRef<boolean>
}

type Entry = Record<string, unknown>

export function useNodeArrayEditing({ store, nodes, activeNode, isMulti }: ArrayEditingSource) {
  const targetNodes = (): SceneNode[] => (isMulti.value ? nodes.value : activeNode.value ? [activeNode.value] : [])
  const listOf = (node: SceneNode, field: string): Entry[] => {
    const list = (node as unknown as Record<string, unknown>)[field]
    return Array.isArray(list) ? (list as Entry[]) : []
  }
  const write = (node: SceneNode, field: string, list: Entry[], label: string) =>
    store.updateNodeWithUndo(node.id, { [field]: list } as NodeChanges, label)

  return {
    targetNodes,
    updateArrayItem(field: string, index: number, patch: Entry, label: string): void {
      for (const node of targetNodes()) {
        const list = [...listOf(node, field)]
        const entry = list[index]
        if (!entry) continue
        list[index] = { ...entry, ...patch }
        write(node, field, list, label)
      }
    },
    removeArrayItem(field: string, index: number, label: string): void {
      for (const node of targetNodes()) write(node, field, listOf(node, field).filter((_entry, k) => k !== index), label)
    },
    toggleArrayVisibility(field: string, index: number): void {
      for (const node of targetNodes()) {
        const list = [...listOf(node, field)]
        const entry = list[index]
        if (!entry) continue
        list[index] = { ...entry, visible: !entry.visible }
        write(node, field, list, `Toggle ${field} visibility`)
      }
    },
  }
}
