// Images a document refers to but cannot show: told once, when the document has opened.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { readImageHeader } from './image-header'
import { imageNotices } from './image-notices'

/** Distinct image keys of the built nodes' image fills whose bytes are missing or are no image the header reader knows. */
export function countUnloadableImages(graph: SceneGraph): number {
  const unloadable = new Set<string>()
  const checked = new Set<string>()
  for (const node of graph.getAllNodes()) {
    for (const fill of node.fills) {
      const key = fill.type === 'IMAGE' ? fill.imageHash : undefined
      if (!key || checked.has(key)) continue
      checked.add(key)
      const bytes = graph.images.get(key)
      if (!bytes || !readImageHeader(bytes)) unloadable.add(key)
    }
  }
  return unloadable.size
}

/** After each completed open of a document into the store, one notice when any of its images cannot be shown. */
export function reportUnloadableImagesOnOpen(store: EditorStore): () => void {
  return store.onPreparationEvent('preparation:finished', (result) => {
    if (result.kind !== 'document-open' || result.status !== 'completed') return
    const count = countUnloadableImages(store.graph)
    if (count > 0) imageNotices.imagesUnavailable(count)
  })
}
