import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { openedStateChanged, rememberOpenedState } from './opened-state'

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
  rememberOpenedState(graph)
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
  if (openedStateChanged(graph)) {
    provider.valid = false
    return null
  }
  const bytes = await provider.request()
  return providers.get(graph) === provider && provider.valid ? bytes : null
}

/**
 * What stands for the present registration of a graph's opened bytes, so that what is read from
 * them can be kept until they are registered anew or dropped; null when none is registered.
 */
export function openedBytesRegistration(graph: SceneGraph): object | null {
  return providers.get(graph) ?? null
}

/** The bytes the graph was opened from even after it changed, for writing back what it did not import. */
export async function getOpenedFigBytes(graph: SceneGraph): Promise<Uint8Array | null> {
  return (await providers.get(graph)?.request()) ?? null
}
