// The component property controls of the selected instances: shared definitions, common values, choices.
import { computed } from 'vue'
import type { ComponentPropertyDefinition } from '../../model/graph/components/component-types'
import { useEditor } from '../../canvas/editor-injection'
import { mergeValues } from '../selection/mixed'
import { sceneComputed } from '../selection/scene-computed'
import { batchIfSeveral } from '../undo/user-batch'
import { instancePropertyOptions } from './instance-property-options'

const sameShape = (a: readonly ComponentPropertyDefinition[], b: readonly ComponentPropertyDefinition[]) =>
  a.length === b.length && a.every((definition, k) => definition.id === b[k]?.id && definition.type === b[k]?.type)

export function useInstancePropertyControls() {
  const store = useEditor()
  const components = store.components
  const selection = sceneComputed(store, () => {
    const nodes = store.getSelectedNodes()
    const instances = nodes.filter((node) => node.type === 'INSTANCE')
    const lists = instances.map((instance) => components.getInstanceComponentPropertyDefinitions(instance.id))
    const first = lists[0] ?? []
    const shared = lists.every((list) => sameShape(list, first)) ? first : []
    const active = instances.length > 0 && instances.length === nodes.length && shared.length > 0
    return { instanceIds: instances.map((instance) => instance.id), definitions: active ? shared : [], active }
  })

  const controls = sceneComputed(store, () => {
    const { instanceIds, definitions } = selection.value
    return definitions.map((definition) => {
      const value = mergeValues(instanceIds.map((id) => components.getInstanceComponentPropertyValue(id, definition)))
      return {
        id: definition.id,
        name: definition.name,
        type: definition.type,
        value,
        options: instancePropertyOptions(store, definition, instanceIds[0] as string, value),
      }
    })
  })

  return {
    active: computed(() => selection.value.active),
    controls,
    setValue(propertyId: string, value: string): void {
      const { instanceIds, definitions } = selection.value
      const definition = definitions.find((entry) => entry.id === propertyId)
      if (!definition) return
      batchIfSeveral(store, `Change ${definition.name}`, instanceIds.length, () => {
        for (const id of instanceIds) components.setInstanceComponentProperty(id, propertyId, value)
      })
    },
  }
}
