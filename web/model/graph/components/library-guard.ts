import type { SceneGraph } from '../tree/scene-graph'

/** A change reached into a component that a read-only library defines. */
export class ReadOnlyLibraryDefinitionError extends Error {
  override readonly name = 'ReadOnlyLibraryDefinitionError'

  constructor(
    readonly libraryId: string,
    readonly assetKey: string,
  ) {
    super(`This component belongs to library ${libraryId}. Edit the source library to change it.`)
  }
}

export type LibraryEditability =
  | { editable: true }
  | { editable: false; reason: 'library-definition'; libraryId: string; assetKey: string }

/** Whether the node may be changed: not when it or an ancestor is a read-only library definition. */
export function checkLibraryEditability(graph: SceneGraph, nodeId: string): LibraryEditability {
  const seen = new Set<string>()
  for (let node = graph.getNode(nodeId); node && !seen.has(node.id); node = graph.getNode(node.parentId ?? '')) {
    seen.add(node.id)
    const library = node.librarySource
    if (library?.readOnly === true) {
      const identity = library.identity
      return { editable: false, reason: 'library-definition', libraryId: String(identity?.libraryId ?? ''), assetKey: String(identity?.assetKey ?? '') }
    }
  }
  return { editable: true }
}

/** Throws `ReadOnlyLibraryDefinitionError` when the node lies in a read-only library definition. */
export function assertLibraryEditable(graph: SceneGraph, nodeId: string): void {
  const check = checkLibraryEditability(graph, nodeId)
  if (!check.editable) throw new ReadOnlyLibraryDefinitionError(check.libraryId, check.assetKey)
}

/**
 * Checks, before a change, every node it will write: the nodes it updates or removes and the
 * parents whose children it adds, removes or moves. Throws for the first one that may not change,
 * so that a refused change leaves the document as it was.
 */
export function assertNodesEditable(graph: SceneGraph, nodeIds: Iterable<string | null | undefined>): void {
  for (const id of nodeIds) if (typeof id === 'string') assertLibraryEditable(graph, id)
}
