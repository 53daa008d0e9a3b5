// Stable asset keys for publishing: a component keeps a valid key; one without gets a key made
// from its name, unique in the document, written to the node so that republishing keeps it.
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { isDefinition } from './copy-definitions'
import { isValidAssetKey } from './library-ids'

function keyFromName(name: string): string {
  const key = name
    .trim()
    .toLowerCase()
    .replace(/[^a-z0-9._:/-]+/g, '-')
    .replace(/^-+|-+$/g, '')
  return key || 'component'
}

/** Gives every publishable definition (or the chosen ones) a key; answers the candidates' ids. */
export function assignAssetKeys(graph: SceneGraph, nodeIds?: readonly string[]): string[] {
  const chosen = nodeIds ? new Set(nodeIds) : null
  const candidates = [...graph.getAllNodes()].filter(
    (node) =>
      isDefinition(node) &&
      node.librarySource?.readOnly !== true &&
      graph.getNode(node.parentId ?? '')?.type !== 'COMPONENT_SET' &&
      (!chosen || chosen.has(node.id)),
  )
  const used = new Set([...graph.getAllNodes()].map((node) => node.componentKey).filter(isValidAssetKey))
  for (const node of candidates) {
    if (isValidAssetKey(node.componentKey)) continue
    const base = keyFromName(node.name)
    let key = base
    for (let n = 2; used.has(key); n++) key = `${base}-${n}`
    used.add(key)
    graph.updateNode(node.id, { componentKey: key })
  }
  return candidates.map((node) => node.id)
}
