// Fill geometry of an edited network: the entries keep their paints, their outlines are left to be rebuilt.
import { cloneFills } from '../copying/clone-values'
import type { GeometryPath, VectorNetwork } from '../nodes/vector-types'

/**
 * When the region count is unchanged and entries carry their own paints: one entry per region with those
 * paints and empty commands, which the renderer and the file writer rebuild from the network. Otherwise
 * no entries, and the network itself is drawn.
 */
export function staleFillGeometry(network: VectorNetwork, previous: readonly GeometryPath[]): GeometryPath[] {
  const regions = network.regions ?? []
  if (regions.length !== previous.length || !previous.some((entry) => entry.fills || entry.fillStyleId)) return []
  return regions.map((region, index) => {
    const kept = previous[index]
    const entry: GeometryPath = { windingRule: region.windingRule, commandsBlob: new Uint8Array(0) }
    if (kept?.fills) entry.fills = cloneFills(kept.fills)
    if (kept?.fillStyleId) entry.fillStyleId = kept.fillStyleId
    return entry
  })
}
