// The two receivers of native menu events: the shell's (page-wide ids) and the workspace's (document ids).
import type { EditorStore } from '../../model/editor/store/editor-store'
import { commandsFor } from '../commands/command-registry'
import { COMMAND_MENU_IDS, SHELL_MENU_IDS } from './app-menu-model'
import { editorMenuHandlers, tabMenuHandlers, viewMenuHandlers, type MenuDocuments } from './menu-handlers'
import { onMenuEvent } from './menu-events'
import { openSettings } from '../settings/settings-dialog-state'
import { syncNativeChecks } from './native-checks'
import { SNAPPING_MENU_KEYS, toggleSnappingMenuItem } from './snapping-preference'
import { useThemeSetting } from './theme-setting'

export interface OpenDocuments {
  activeStore(): EditorStore | undefined
  stores(): EditorStore[]
}

/**
 * Page-wide: lives as long as the shell. `extra` binds shell ids answered by the app itself. Answers
 * the function that sends the check marks again, for a native menu that was rebuilt.
 */
export function installShellMenuHandlers(documents: OpenDocuments, extra: Readonly<Record<string, () => void>> = {}): () => void {
  const theme = useThemeSetting()
  const resendChecks = syncNativeChecks(documents.activeStore, () => theme.value)
  const handlers: Record<string, () => void> = {
    'theme-light': () => void (theme.value = 'light'),
    'theme-dark': () => void (theme.value = 'dark'),
    'theme-auto': () => void (theme.value = 'auto'),
    ...Object.fromEntries(Object.keys(SNAPPING_MENU_KEYS).map((id) => [id, () => toggleSnappingMenuItem(id, documents.stores())])),
    settings: () => openSettings(),
    ...extra,
  }
  onMenuEvent((id) => handlers[id]?.())
  return resendChecks
}

/** Per workspace view: commands through the registry, then the editor and view handlers; shell ids are left to the shell. */
export function installWorkspaceMenuHandlers(documents: OpenDocuments & MenuDocuments): void {
  const theme = useThemeSetting()
  const tabHandlers = tabMenuHandlers(documents)
  onMenuEvent((id) => {
    if (SHELL_MENU_IDS.has(id)) return
    if (tabHandlers[id]) return tabHandlers[id]()
    const store = documents.activeStore()
    if (!store) return
    if (COMMAND_MENU_IDS.has(id)) return commandsFor(store).runCommand(id)
    const handler = editorMenuHandlers[id] ?? viewMenuHandlers[id]
    handler?.({ store, stores: documents.stores(), setTheme: (value) => void (theme.value = value) })
  })
}
