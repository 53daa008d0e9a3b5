// The palette's groups: every in-app menu entry with a menu id, submenus flattened into their group.
import type { Component } from 'vue'
import { detectPlatform } from '../commands/shortcut-display'
import type { AppMenuGroupView, AppMenuItem } from './use-app-commands'

export interface PaletteItem {
  id: string
  label: string
  icon?: Component
  shortcut?: { keys: string[] }
  disabled?: boolean
  onSelect?: () => void
}

export interface PaletteGroup {
  id: string
  label: string
  items: PaletteItem[]
}

const CAPS: Record<string, [mac: string, other: string]> = { MOD: ['⌘', 'Ctrl'], SHIFT: ['⇧', 'Shift'], ALT: ['⌥', 'Alt'] }

export function paletteKeyCaps(tokens: string, mac = detectPlatform() === 'mac'): string[] {
  return tokens
    .split('+')
    .filter(Boolean)
    .map((token) => CAPS[token]?.[mac ? 0 : 1] ?? token)
}

function items(entry: AppMenuItem, groupIcon: Component): PaletteItem[] {
  const nested = (entry.sub ?? []).flatMap((child) => items(child, groupIcon))
  if (entry.separator || !entry.menuId) return nested
  const toggle = entry.onCheckedChange && (() => entry.onCheckedChange!(!entry.checked))
  const item: PaletteItem = {
    id: entry.menuId,
    label: entry.palette?.label ?? entry.label ?? entry.menuId,
    icon: entry.palette?.icon ?? groupIcon,
    disabled: entry.disabled,
    onSelect: entry.action ?? toggle,
  }
  if (entry.paletteShortcut) item.shortcut = { keys: paletteKeyCaps(entry.paletteShortcut) }
  return [item, ...nested]
}

export function paletteGroups(menus: readonly AppMenuGroupView[]): PaletteGroup[] {
  return menus.map((menu) => ({ id: menu.title.toLowerCase(), label: menu.title, items: menu.items.flatMap((entry) => items(entry, menu.icon)) }))
}
