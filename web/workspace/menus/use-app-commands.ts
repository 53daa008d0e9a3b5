// The in-app menus built from the menu model for the active editor, and the palette's groups built from them.
import { computed, type Component } from 'vue'
import { useEditor } from '../../canvas/editor-injection'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { useCommands } from '../commands/use-commands'
import { menuMessages } from '../messages/namespaces/menu'
import { useMessages } from '../messages/use-messages'
import { appMenuModel, type AppMenuEntry, type AppMenuItemEntry } from './app-menu-model'
import { MENU_LABEL_KEYS } from './menu-label-keys'
import { editorMenuHandlers, tabMenuHandlers, viewMenuHandlers, type MenuDocuments } from './menu-handlers'
import { menuShortcutLabel } from './menu-shortcuts'
import { PALETTE_ICONS } from './palette-icons'
import { paletteGroups } from './palette-groups'
import { SNAPPING_MENU_KEYS, setSnappingPreference } from './snapping-preference'
import { useThemeSetting } from './theme-setting'

export interface AppMenuItem {
  separator?: true
  menuId?: string
  label?: string
  shortcut?: string
  action?: () => void
  disabled?: boolean
  checked?: boolean
  onCheckedChange?: (checked: boolean) => void
  sub?: AppMenuItem[]
  palette?: { icon: Component; label: string }
  paletteShortcut?: string
}

export interface AppMenuGroupView {
  title: string
  icon: Component
  items: AppMenuItem[]
}

export function useAppCommands(documents: MenuDocuments, stores: () => readonly EditorStore[]) {
  const store = useEditor()
  const { getCommand, runCommand, otherPages, moveSelectionToPage } = useCommands()
  const menu = useMessages(menuMessages)
  const all = useMessages()
  const theme = useThemeSetting()
  const tabHandlers = tabMenuHandlers(documents)
  const context = () => ({ store, stores: stores(), setTheme: (value: typeof theme.value) => void (theme.value = value) })

  const labelOf = (entry: AppMenuItemEntry) => {
    const key = MENU_LABEL_KEYS[entry.id]
    return key ? menu.value[key] : entry.label
  }
  const paletteOf = (entry: AppMenuItemEntry) =>
    entry.palette && { icon: PALETTE_ICONS[entry.palette.icon], label: entry.palette.label ? menu.value[entry.palette.label as keyof typeof menu.value] : labelOf(entry) }

  function checkState(id: string): Pick<AppMenuItem, 'checked' | 'onCheckedChange'> {
    const snapKey = SNAPPING_MENU_KEYS[id]
    if (snapKey)
      return { checked: store.state.snappingPreferences[snapKey], onCheckedChange: (value) => setSnappingPreference(snapKey, value, stores()) }
    if (id === 'autosave') return { checked: store.state.autosaveEnabled, onCheckedChange: (value) => void (store.state.autosaveEnabled = value) }
    if (id === 'profiler') return { checked: store.renderer?.profiler?.visible ?? false, onCheckedChange: () => store.toggleProfiler() }
    if (id.startsWith('theme-')) {
      const value = id.slice('theme-'.length) as typeof theme.value
      return { checked: theme.value === value, onCheckedChange: (on) => void (on && (theme.value = value)) }
    }
    const field = id === 'view-rulers' ? 'showRulers' : 'showRemoteCursors'
    return {
      checked: store.state[field],
      onCheckedChange: (value) => void (store.state[field] !== value && viewMenuHandlers[id]!(context())),
    }
  }

  function build(entry: AppMenuEntry): AppMenuItem[] {
    if ('type' in entry) return [{ separator: true }]
    if (entry.target === 'native') return []
    if (entry.id === 'language')
      return [
        {
          label: menu.value.language,
          sub: all.availableLocales.map((code) => ({
            label: all.localeLabels[code],
            checked: all.locale.value === code,
            action: () => all.setLocale(code),
          })),
        },
      ]
    if (entry.id === 'selection.moveToPage') {
      if (otherPages.value.length === 0) return []
      const disabled = !getCommand(entry.id)?.enabled
      return [{ label: menu.value.moveToPage, sub: otherPages.value.map((page) => ({ label: page.name, disabled, action: () => moveSelectionToPage(page.id) })) }]
    }
    const base = { menuId: entry.id, shortcut: menuShortcutLabel(entry.id), palette: paletteOf(entry), paletteShortcut: entry.shortcut }
    if (entry.command) {
      const command = getCommand(entry.command)!
      return [{ ...base, label: command.label, disabled: !command.enabled, action: () => runCommand(entry.command!) }]
    }
    const handler = tabHandlers[entry.id] ?? editorMenuHandlers[entry.id] ?? viewMenuHandlers[entry.id]
    const sub = entry.sub?.flatMap(build)
    const checks = entry.checkbox ? checkState(entry.id) : {}
    // Entries whose feature has not landed show disabled rather than doing nothing.
    const disabled = !handler && !entry.checkbox && !sub
    return [{ ...base, ...checks, label: labelOf(entry), action: handler && (() => handler(context())), disabled, sub }]
  }

  const topMenus = computed((): AppMenuGroupView[] => {
    return appMenuModel.map((group) => ({
      title: menu.value[group.label.toLowerCase() as keyof typeof menu.value],
      icon: PALETTE_ICONS[group.paletteIcon],
      items: group.items.flatMap(build),
    }))
  })
  const commandGroups = computed(() => paletteGroups(topMenus.value))
  return { topMenus, commandGroups }
}
