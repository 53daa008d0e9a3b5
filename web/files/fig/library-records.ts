// The library links a document keeps in its file, in our own plugin data: which library revision
// each library definition copy came from, the libraries the document has enabled, and the
// document's own plugin data (where a library document notes what it published).
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { OWN_PLUGIN_IDS } from './import/own-plugin-data'
import type { KiwiPluginData, NodeChange } from './kiwi-records'

const OWN_PLUGIN_ID = 'brivel-design'

const isOwn = (entry: KiwiPluginData, key: string) => entry.key === key && OWN_PLUGIN_IDS.includes(entry.pluginID as never)

/** The list with our own entry under `key` replaced by the value, or removed when there is none. */
function withOwnEntry(entries: readonly KiwiPluginData[], key: string, value: string | null): KiwiPluginData[] {
  const kept = entries.filter((entry) => !isOwn(entry, key))
  return value === null ? kept : [...kept, { pluginID: OWN_PLUGIN_ID, key, value }]
}

export function writeLibrarySource(node: SceneNode, change: NodeChange): void {
  const value = node.librarySource ? JSON.stringify(node.librarySource) : null
  if (value === null && !change.pluginData?.some((entry) => isOwn(entry, 'librarySource'))) return
  change.pluginData = withOwnEntry(change.pluginData ?? [], 'librarySource', value)
}

export function writeDocumentLibraryRecords(graph: SceneGraph, document: NodeChange): void {
  const root = graph.getNode(graph.rootId)
  const entries = (root?.pluginData ?? []).map((entry) => ({ pluginID: entry.pluginId, key: entry.key, value: entry.value }))
  const libraries = [...graph.enabledLibraries.values()]
  const pluginData = withOwnEntry(entries, 'enabledLibraries', libraries.length > 0 ? JSON.stringify(libraries) : null)
  // A document without any keeps its record as the file had it.
  if (pluginData.length > 0 || document.pluginData !== undefined) document.pluginData = pluginData
}
