import type { SceneGraph } from '../../model/graph/scene-graph'

interface OpenedBytesProvider {
  request(): Promise<Uint8Array | null>
  valid: boolean
  unbind(): void
}

const providers = new WeakMap<SceneGraph, OpenedBytesProvider>()

/**
 * Remembers how to get back the exact bytes a graph was opened from, for as long as the document
 * is unchanged: the first node event outside a layout pass (building a further page included)
 * invalidates it for good.
 */
export function registerOpenedBytes(graph: SceneGraph, request: () => Promise<Uint8Array | null>): void {
  providers.get(graph)?.unbind()
  const invalidate = () => {
    if (!graph.isApplyingLayout) provider.valid = false
  }
  const unbind = graph.onNodeEvents({
    created: invalidate,
    updated: invalidate,
    deleted: invalidate,
    reparented: invalidate,
    reordered: invalidate,
  })
  const provider: OpenedBytesProvider = { request, valid: true, unbind }
  providers.set(graph, provider)
}

export function unregisterOpenedBytes(graph: SceneGraph): void {
  providers.get(graph)?.unbind()
  providers.delete(graph)
}

/** The bytes the graph was opened from, or null once it changed or when they cannot be had. */
export async function getOriginalFigBytes(graph: SceneGraph): Promise<Uint8Array | null> {
  const provider = providers.get(graph)
  if (!provider?.valid) return null
  const bytes = await provider.request()
  return providers.get(graph) === provider && provider.valid ? bytes : null
}
