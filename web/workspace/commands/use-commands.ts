// The command registry for the editor of the calling component, with reactive labels and enablement.
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from '../../controls/selection/scene-computed'
import { selectionCapabilities } from '../../controls/selection/selection-capabilities'
import { commandsMessages } from '../messages/namespaces/commands'
import { useMessages } from '../messages/use-messages'
import { createCommandRegistry } from './command-registry'

export function useCommands() {
  const store = useEditor()
  const capabilities = sceneComputed(store, () => selectionCapabilities(store))
  const texts = useMessages(commandsMessages)
  const registry = createCommandRegistry(store, { capabilities: () => capabilities.value, texts: () => texts.value })
  const otherPages = sceneComputed(store, () => store.graph.getPages().filter((page) => page.id !== store.state.currentPageId))
  return {
    ...registry,
    otherPages,
    moveSelectionToPage(pageId: string): void {
      if (capabilities.value.canMoveToPage) store.structure.moveToPage(pageId)
    },
  }
}
