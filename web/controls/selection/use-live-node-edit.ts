// The live-then-commit pattern of number fields, sliders and scrubbing over the selected nodes.
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import type { EditorStore } from '../../model/editor/store/editor-store'

export function useLiveNodeEdit(store: EditorStore) {
  /** Per node id, each field's value before the first live change of the edit. */
  const captured = new Map<string, Map<string, unknown>>()
  const selectedIds = () => [...store.state.selectedIds].filter((id) => store.graph.getNode(id))

  return {
    updateProp(key: string, value: unknown): void {
      const ids = selectedIds()
      if (ids.length > 1) {
        for (const id of ids) {
          const fields = captured.get(id) ?? new Map<string, unknown>()
          if (!fields.has(key)) fields.set(key, (store.graph.getNode(id) as unknown as Record<string, unknown>)[key])
          captured.set(id, fields)
        }
      }
      for (const id of ids) store.updateNode(id, { [key]: value } as NodeChanges)
    },
    /** The caller already wrote `value` live; only the steps are recorded, one per node. */
    commitProp(key: string, _value: unknown, previous: unknown): void {
      const ids = selectedIds()
      for (const id of ids) {
        const fields = ids.length > 1 ? captured.get(id) : undefined
        const before = fields?.has(key) ? fields.get(key) : previous
        store.commitNodeUpdate(id, { [key]: before } as NodeChanges, `Change ${key}`)
      }
      captured.clear()
    },
  }
}
