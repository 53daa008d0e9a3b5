// The export section: export settings of the selected nodes, or of the current page when nothing is selected.
import { computed } from 'vue'
import type { ExportSetting } from '../../model/graph/nodes/node-types'
import { formatRegistry } from '../../files/format-registry'
import { useEditor } from '../../canvas/editor-injection'
import { sceneComputed } from '../selection/scene-computed'
import { userBatch } from '../undo/user-batch'
import {
  clampExportScale,
  EXPORT_FORMATS,
  EXPORT_SCALES,
  exportListsDiffer,
  exportPluginData,
  MAX_EXPORT_SCALE,
  MIN_EXPORT_SCALE,
  nextExportSetting,
} from './export-settings'

export function formatSupportsScale(format: string): boolean {
  return formatRegistry.getFormat(format)?.exportOptions.scale === true
}

export function useExportControls() {
  const editor = useEditor()
  const selectedIds = sceneComputed(editor, () => [...editor.state.selectedIds])
  const hasSelection = computed(() => selectedIds.value.length > 0)
  const targetIds = sceneComputed(editor, () => (selectedIds.value.length > 0 ? selectedIds.value : [editor.state.currentPageId]))
  const listOf = (id: string): readonly ExportSetting[] => editor.graph.getNode(id)?.exportSettings ?? []
  const selectedNodeName = sceneComputed(editor, () => {
    const ids = selectedIds.value
    if (ids.length === 0) return null
    return ids.length === 1 ? editor.graph.getNode(ids[0]!)?.name || 'Export' : `${ids.length} layers`
  })
  const currentPageName = sceneComputed(editor, () => editor.graph.getNode(editor.state.currentPageId)?.name || 'Page')

  /** Every target's own list changed in one step; the plugin-data copy follows the list. */
  function write(label: string, change: (list: ExportSetting[]) => ExportSetting[]): void {
    userBatch(editor, label, () => {
      for (const id of targetIds.value) {
        const node = editor.graph.getNode(id)
        if (!node) continue
        const exportSettings = change(node.exportSettings.map((setting) => ({ ...setting })))
        editor.updateNodeWithUndo(id, { exportSettings, pluginData: exportPluginData(node.pluginData, exportSettings) }, label)
      }
    })
  }
  const addSetting = () => write('Add export setting', (list) => [...list, nextExportSetting(list)])
  const removeSetting = (index: number) => write('Remove export setting', (list) => list.filter((_setting, k) => k !== index))
  const updateScale = (index: number, scale: number) =>
    write('Update export scale', (list) => list.map((setting, k) => (k === index ? { ...setting, scale: clampExportScale(scale) } : setting)))
  const updateFormat = (index: number, format: ExportSetting['format']) =>
    write('Update export format', (list) => list.map((setting, k) => (k === index ? { ...setting, format } : setting)))

  return {
    editor,
    selectedIds,
    scales: EXPORT_SCALES,
    formats: EXPORT_FORMATS,
    minScale: MIN_EXPORT_SCALE,
    maxScale: MAX_EXPORT_SCALE,
    clampExportScale,
    formatSupportsScale,
    hasSelection,
    activeTarget: computed(() => (hasSelection.value ? 'selection' : 'page')),
    targetIds,
    selectedNodeName,
    currentPageName,
    activeName: computed(() => (hasSelection.value ? (selectedNodeName.value ?? 'Export') : currentPageName.value)),
    activeSettings: sceneComputed(editor, () => listOf(targetIds.value[0] ?? '').map((setting) => ({ ...setting }))),
    mixed: sceneComputed(editor, () => {
      const [first, ...rest] = targetIds.value.map(listOf)
      return !!first && rest.some((list) => exportListsDiffer(first, list))
    }),
    addSetting,
    removeSetting,
    updateScale,
    updateFormat,
    addSelectionSetting: addSetting,
    addPageSetting: addSetting,
    removeSelectionSetting: removeSetting,
    removePageSetting: removeSetting,
    updateSelectionScale: updateScale,
    updatePageScale: updateScale,
    updateSelectionFormat: updateFormat,
    updatePageFormat: updateFormat,
  }
}
