// Whether the settings dialog is open and which section it shows; one state for every caller
// (menus, keys, the home screen, messages that send the user to a section).
import { reactive } from 'vue'

export const SETTINGS_SECTIONS = ['general', 'ai', 'usage', 'diagnostics', 'mcp', 'media', 'storage'] as const
export type SettingsSection = (typeof SETTINGS_SECTIONS)[number]

export const settingsDialog = reactive<{ open: boolean; section: SettingsSection }>({ open: false, section: 'general' })

/** Opens the dialog; without a section it shows the one shown last. */
export function openSettings(section?: SettingsSection): void {
  if (section) settingsDialog.section = section
  settingsDialog.open = true
}
