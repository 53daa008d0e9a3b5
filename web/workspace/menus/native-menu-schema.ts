// The native menu's schema as derived from the application menu model.
import { appMenuModel, type AppMenuEntry } from './app-menu-model'
import { entryShortcut } from './menu-shortcuts'

export interface NativeMenuEntry {
  id?: string
  type?: 'separator'
  label?: string
  accelerator?: string
  checkbox?: boolean
  sub?: NativeMenuEntry[]
}

const ACCELERATOR_TOKENS: Record<string, string> = { MOD: 'CmdOrCtrl', SHIFT: 'Shift', ALT: 'Alt', '⌫': 'Backspace' }

function accelerator(text: string | undefined): string | undefined {
  return text
    ?.split('+')
    .map((token) => ACCELERATOR_TOKENS[token] ?? token)
    .join('+')
}

function nativeEntries(entries: readonly AppMenuEntry[]): NativeMenuEntry[] {
  return entries.flatMap((entry): NativeMenuEntry[] => {
    if ('type' in entry) return [{ type: 'separator' }]
    if (entry.target === 'browser') return []
    const native: NativeMenuEntry = { id: entry.id, label: entry.label }
    const keys = entry.accelerator ?? accelerator(entryShortcut(entry))
    if (keys) native.accelerator = keys
    if (entry.checkbox) native.checkbox = true
    if (entry.sub) native.sub = nativeEntries(entry.sub)
    return [native]
  })
}

export function nativeMenuSchema(): { label: string; items: NativeMenuEntry[] }[] {
  return appMenuModel.map((group) => ({ label: group.label, items: nativeEntries(group.items) }))
}
