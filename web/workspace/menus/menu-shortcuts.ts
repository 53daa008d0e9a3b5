// The shortcut of a menu id in token form, as display text and as key-binding pattern.
import { COMMAND_SHORTCUTS } from '../commands/command-shortcuts'
import { formatShortcut, type Platform } from '../commands/shortcut-display'
import { appMenuModel, type AppMenuEntry, type AppMenuItemEntry } from './app-menu-model'

/** The entry's own shortcut, else that of its command. */
export function entryShortcut(entry: AppMenuItemEntry): string | undefined {
  return entry.shortcut ?? (entry.command ? COMMAND_SHORTCUTS[entry.command]?.shortcut : undefined)
}

function find(entries: readonly AppMenuEntry[], id: string): string | undefined {
  for (const entry of entries) {
    if ('type' in entry) continue
    if (entry.id === id) {
      const shortcut = entryShortcut(entry)
      if (shortcut) return shortcut
    }
    const nested = entry.sub && find(entry.sub, id)
    if (nested) return nested
  }
  return undefined
}

export function menuShortcut(id: string): string | undefined {
  for (const group of appMenuModel) {
    const shortcut = find(group.items, id)
    if (shortcut) return shortcut
  }
  return undefined
}

export function menuShortcutLabel(id: string, platform?: Platform): string | undefined {
  return formatShortcut(menuShortcut(id), platform)
}

const BINDING_TOKENS: Record<string, string> = { '⌫': 'Backspace', MOD: '$mod', SHIFT: 'Shift', ALT: 'Alt' }

export function menuShortcutBinding(id: string): string | undefined {
  return menuShortcut(id)
    ?.split('+')
    .map((token) => BINDING_TOKENS[token] ?? token)
    .join('+')
}
