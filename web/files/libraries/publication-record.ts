// The document's note of the library it publishes: kept in the root's plugin data, read as outside
// input (an unreadable or malformed value counts as none).
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CatalogSource } from './caching-library-source'
import { validateLibraryId, validateRevisionId } from './library-ids'

export interface PublicationRecord {
  libraryId: string
  revisionId: string
  name: string
  catalogSource?: CatalogSource
}

const PLUGIN_ID = 'brivel-design'
const KEY = 'sourceLibraryPublication'

export function readPublicationRecord(graph: SceneGraph): PublicationRecord | null {
  const entry = graph.getNode(graph.rootId)?.pluginData.find((data) => data.pluginId === PLUGIN_ID && data.key === KEY)
  if (!entry) return null
  try {
    const value = JSON.parse(entry.value) as Record<string, unknown>
    if (typeof value.name !== 'string') return null
    const record: PublicationRecord = {
      libraryId: validateLibraryId(value.libraryId as string),
      revisionId: validateRevisionId(value.revisionId as string),
      name: value.name,
    }
    if (value.catalogSource === 'local' || value.catalogSource === 'storage') record.catalogSource = value.catalogSource
    return record
  } catch {
    return null
  }
}

export function writePublicationRecord(graph: SceneGraph, record: PublicationRecord): void {
  const root = graph.getNode(graph.rootId)
  if (!root) return
  const others = root.pluginData.filter((data) => !(data.pluginId === PLUGIN_ID && data.key === KEY))
  graph.updateNode(root.id, { pluginData: [...others, { pluginId: PLUGIN_ID, key: KEY, value: JSON.stringify(record) }] })
}
