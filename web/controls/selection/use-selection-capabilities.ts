// The command capabilities of the selection, kept current with the document and its history.
import { computed, type ComputedRef } from 'vue'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from './scene-computed'
import { selectionCapabilities, type SelectionCapabilities } from './selection-capabilities'

type CapabilityRefs = { [K in keyof SelectionCapabilities]: ComputedRef<boolean> }

export function useSelectionCapabilities() {
  const store = useEditor()
  const table = sceneComputed(store, () => selectionCapabilities(store))
  const names = Object.keys(table.value) as (keyof SelectionCapabilities)[]
  const flags = Object.fromEntries(names.map((name) => [name, computed(() => table.value[name])])) as CapabilityRefs
  return {
    ...flags,
    selectedIds: sceneComputed(store, () => store.state.selectedIds),
    selectedNode: sceneComputed(store, () => store.getSelectedNode()),
  }
}
