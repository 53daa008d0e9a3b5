// Fill geometry rebuilt from a vector network, for nodes whose network changed.
import type { GeometryPath, VectorNetwork } from '../../model/graph/nodes/vector-types'
import { commandsToBlob } from './commands-blob-path'
import { chainCommands, regionCommands } from './network-commands'

/**
 * New fill geometry entries from the network: region for region when the counts match (each keeps its other
 * fields), all segments in the one entry when there are no regions, one entry per region otherwise, one NONZERO
 * entry of all segments when there is neither geometry nor a region.
 */
export function vectorNetworkToFillGeometry(network: VectorNetwork, previous: readonly GeometryPath[]): GeometryPath[] {
  const regions = regionCommands(network)
  const allSegments = () => commandsToBlob(chainCommands(network, network.segments.map((_, index) => index)))
  if (regions.length > 0 && regions.length === previous.length) {
    return previous.map((entry, index) => {
      const region = regions[index]!
      return { ...entry, windingRule: region.windingRule, commandsBlob: commandsToBlob(region.commands) }
    })
  }
  if (regions.length === 0 && previous.length === 1) return [{ ...previous[0]!, commandsBlob: allSegments() }]
  if (previous.length === 0 && regions.length === 0) {
    return network.segments.length > 0 ? [{ windingRule: 'NONZERO', commandsBlob: allSegments() }] : []
  }
  return regions.map((region) => ({ windingRule: region.windingRule, commandsBlob: commandsToBlob(region.commands) }))
}
