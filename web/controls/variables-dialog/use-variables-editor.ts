// The variables dialog: collections, their modes, and the variables of the active collection.
import { computed, ref, watch } from 'vue'
import { defaultVariableValue } from '../../model/graph/variables/variables'
import type { Variable, VariableType, VariableValue } from '../../model/graph/variables/variable-types'
import { newCollection, newVariableRecordId } from '../bindable/create-bound-variable'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from '../selection/scene-computed'
import { formatModeValue, NEW_VARIABLE_NAMES, parseVariableValue, shortName } from './variable-values'

export function useVariablesEditor() {
  const editor = useEditor()
  const graph = () => editor.graph
  const collections = sceneComputed(editor, () => [...graph().variableCollections.values()].map((collection) => ({ ...collection, modes: [...collection.modes] })))
  const activeCollectionId = ref(collections.value[0]?.id ?? '')
  const searchTerm = ref('')
  watch(collections, (list) => {
    if (activeCollectionId.value === '' && list.length > 0) activeCollectionId.value = list[0]!.id
  })
  const activeCollection = computed(() => collections.value.find((collection) => collection.id === activeCollectionId.value) ?? null)
  /** Runs a mode operation on the active collection; nothing without one. */
  const onActive = <T>(operation: (collectionId: string) => T): T | undefined => {
    const id = activeCollection.value?.id
    return id === undefined ? undefined : operation(id)
  }

  return {
    editor,
    collections,
    activeCollectionId,
    activeCollection,
    activeModes: computed(() => activeCollection.value?.modes ?? []),
    variables: sceneComputed(editor, () => {
      const collection = activeCollection.value
      const term = searchTerm.value.toLowerCase()
      if (!collection) return []
      return collection.variableIds
        .flatMap((id) => graph().variables.get(id) ?? [])
        .filter((variable) => variable.name.toLowerCase().includes(term))
        .map((variable) => ({ ...variable }))
    }),
    searchTerm,
    setSearchTerm: (text: string) => void (searchTerm.value = text),
    setActiveCollection: (id: string) => void (activeCollectionId.value = id),
    addCollection(): void {
      const collection = newCollection(graph(), 'New collection')
      editor.variables.addCollection(collection)
      activeCollectionId.value = collection.id
    },
    renameCollection: (id: string, name: string) => editor.variables.renameCollection(id, name),
    removeCollection(id: string): void {
      editor.variables.removeCollection(id)
      activeCollectionId.value = graph().variableCollections.keys().next().value ?? ''
    },
    addMode: () => onActive((id) => editor.variables.addMode(id)),
    removeMode: (modeId: string) => onActive((id) => editor.variables.removeMode(id, modeId)),
    renameMode: (modeId: string, name: string) => onActive((id) => editor.variables.renameMode(id, modeId, name)),
    setDefaultMode: (modeId: string) => onActive((id) => editor.variables.setDefaultMode(id, modeId)),
    duplicateMode: (modeId: string) => onActive((id) => editor.variables.duplicateMode(id, modeId)),
    setActiveMode: (modeId: string) => onActive((id) => editor.variables.setActiveMode(id, modeId)),
    addVariable(type: VariableType = 'COLOR'): string | undefined {
      return onActive((collectionId) => {
        const collection = graph().variableCollections.get(collectionId)
        if (!collection) return undefined
        const variable: Variable = {
          id: newVariableRecordId(graph(), 'var'),
          name: NEW_VARIABLE_NAMES[type],
          type,
          collectionId,
          valuesByMode: Object.fromEntries(collection.modes.map((mode) => [mode.modeId, defaultVariableValue(type)])),
          description: '',
          hiddenFromPublishing: false,
        }
        editor.variables.addVariable(variable)
        return variable.id
      })
    },
    removeVariable: (id: string) => editor.variables.removeVariable(id),
    renameVariable: (id: string, name: string) => editor.variables.renameVariable(id, name),
    updateVariableValue: (id: string, modeId: string, value: VariableValue) => editor.variables.updateVariableValue(id, modeId, value),
    formatModeValue: (variable: Variable, modeId: string) => formatModeValue(graph(), variable, modeId),
    parseVariableValue,
    shortName,
  }
}

export type VariablesEditor = ReturnType<typeof useVariablesEditor>
