// The settings dialog's sections in their order, with their icons and panels. Sections whose
// settings have not landed yet show a named placeholder.
import { Activity, ChartColumn, Cloud, Image, Plug, SlidersHorizontal, Sparkles } from 'lucide-vue-next'
import type { Component } from 'vue'
import type { SettingsSection } from '../../workspace/settings/settings-dialog-state'
import type { settingsMessages } from '../../workspace/messages/namespaces/settings'
import DiagnosticsSettingsPanel from './DiagnosticsSettingsPanel.vue'
import GeneralSettingsPanel from './GeneralSettingsPanel.vue'
import StorageSettingsPanel from './StorageSettingsPanel.vue'

type LabelKey = keyof ReturnType<typeof settingsMessages.get>

export interface SettingsSectionEntry {
  id: SettingsSection
  label: Extract<LabelKey, `section${string}`>
  icon: Component
  /** Absent: the section's panel is a placeholder. */
  panel?: Component
}

export const SETTINGS_SECTION_ENTRIES: readonly SettingsSectionEntry[] = [
  { id: 'general', label: 'sectionGeneral', icon: SlidersHorizontal, panel: GeneralSettingsPanel },
  { id: 'ai', label: 'sectionAi', icon: Sparkles },
  { id: 'usage', label: 'sectionUsage', icon: ChartColumn },
  { id: 'diagnostics', label: 'sectionDiagnostics', icon: Activity, panel: DiagnosticsSettingsPanel },
  { id: 'mcp', label: 'sectionMcp', icon: Plug },
  { id: 'media', label: 'sectionMedia', icon: Image },
  { id: 'storage', label: 'sectionStorage', icon: Cloud, panel: StorageSettingsPanel },
]
