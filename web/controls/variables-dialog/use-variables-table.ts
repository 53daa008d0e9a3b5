// The variables dialog's table: the editor's operations plus inline renaming of collections and modes.
import { useRenameField } from '../rename/use-rename-field'
import { useVariablesEditor } from './use-variables-editor'

export function useVariablesTable() {
  const variables = useVariablesEditor()
  const collectionRename = useRenameField((id, name) => variables.renameCollection(id, name))
  const modeRename = useRenameField((modeId, name) => variables.renameMode(modeId, name))
  return {
    ...variables,
    collectionRename,
    modeRename,
    startRenameCollection(id: string): void {
      const collection = variables.collections.value.find((entry) => entry.id === id)
      if (collection) collectionRename.start(id, collection.name)
    },
    startRenameMode(modeId: string): void {
      const mode = variables.activeModes.value.find((entry) => entry.modeId === modeId)
      if (mode) modeRename.start(modeId, mode.name)
    },
  }
}
