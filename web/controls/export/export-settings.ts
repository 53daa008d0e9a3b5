// Export settings of nodes: the offered scales and formats, the next setting, and the plugin-data copy.
import type { ExportSetting, PluginDataEntry } from '../../model/graph/nodes/node-types'

export const EXPORT_SCALES = [0.5, 0.75, 1, 1.5, 2, 3, 4] as const
export const EXPORT_FORMATS: readonly ExportSetting['format'][] = ['png', 'jpg', 'webp', 'svg', 'pdf']
export const MIN_EXPORT_SCALE = 0.01
export const MAX_EXPORT_SCALE = 1024
export const DEFAULT_EXPORT_SETTING: Readonly<ExportSetting> = Object.freeze({ scale: 1, format: 'png' })
const PLUGIN_ID = 'brivel-design'
const PLUGIN_KEY = 'exportSettings'

export function clampExportScale(scale: number): number {
  return Math.min(MAX_EXPORT_SCALE, Math.max(MIN_EXPORT_SCALE, scale))
}

/** The last setting at twice its scale, or the default for an empty list. */
export function nextExportSetting(list: readonly ExportSetting[]): ExportSetting {
  const last = list.at(-1)
  return last ? { scale: clampExportScale(last.scale * 2), format: last.format } : { ...DEFAULT_EXPORT_SETTING }
}

export function exportListsDiffer(a: readonly ExportSetting[], b: readonly ExportSetting[]): boolean {
  return a.length !== b.length || a.some((setting, k) => setting.scale !== b[k]?.scale || setting.format !== b[k]?.format)
}

/** The node's plugin data with one export-settings entry for a non-empty list, none for an empty one. */
export function exportPluginData(entries: readonly PluginDataEntry[], list: readonly ExportSetting[]): PluginDataEntry[] {
  const kept = entries.filter((entry) => entry.pluginId !== PLUGIN_ID || entry.key !== PLUGIN_KEY)
  return list.length === 0 ? kept : [...kept, { pluginId: PLUGIN_ID, key: PLUGIN_KEY, value: JSON.stringify(list) }]
}
