// The choices an instance property offers: variant values with their availability, or components to swap in.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { ComponentPropertyDefinition } from '../../model/graph/components/component-types'
import { MIXED, type MaybeMixed } from '../selection/mixed'

export interface InstancePropertyOption {
  value: string
  label: string
  disabled?: boolean
  missing?: boolean
}

function swapOptions(store: EditorStore, definition: ComponentPropertyDefinition, value: MaybeMixed<string>): InstancePropertyOption[] {
  const preferred = new Set(definition.preferredValues ?? [])
  const isPreferred = (keys: (string | null)[]) => keys.some((key) => key !== null && preferred.has(key))
  const components: InstancePropertyOption[] = [...store.graph.getAllNodes()]
    .filter((node) => node.type === 'COMPONENT')
    .map((node) => ({ option: { value: node.id, label: node.name }, preferred: isPreferred([node.componentKey, node.sourceLibraryKey]) }))
    .sort((a, b) => Number(b.preferred) - Number(a.preferred) || a.option.label.localeCompare(b.option.label))
    .map((entry) => entry.option)
  if (value !== MIXED && value !== '' && !components.some((option) => option.value === value)) {
    components.push({ value, label: value, missing: true })
  }
  return components
}

export function instancePropertyOptions(
  store: EditorStore,
  definition: ComponentPropertyDefinition,
  firstInstanceId: string,
  value: MaybeMixed<string>,
): InstancePropertyOption[] {
  if (definition.type === 'VARIANT') {
    return store.components
      .getVariantOptionAvailability(firstInstanceId, definition.name)
      .map((option) => ({ value: option.value, label: option.value, disabled: !option.available }))
  }
  return definition.type === 'INSTANCE_SWAP' ? swapOptions(store, definition, value) : []
}
