// Paths of vector networks and imported geometry, kept per node until its geometry changes.
import type { CanvasKit, Path } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { pathFromCommandsBlob } from './commands-blob-path'
import { chainCommands, regionCommands, strayIndices } from './network-commands'
import { pathFromCommands } from './path-commands'

type Kind = 'vector' | 'strokePath' | 'fillGeometry' | 'strokeGeometry'

export class NodePathCache {
  private readonly entries = new Map<string, Path[]>()

  constructor(private readonly ck: CanvasKit) {}

  private get(kind: Kind, node: SceneNode, build: () => Path[]): Path[] {
    const key = `${node.id}\u0000${kind}`
    let paths = this.entries.get(key)
    if (!paths) {
      paths = build()
      this.entries.set(key, paths)
    }
    return paths
  }

  /** One path per region (in region order), then one of the segments outside every region when there are any. */
  vectorPaths(node: SceneNode): Path[] | null {
    const network = node.vectorNetwork
    if (!network || network.segments.length === 0) return null
    return this.get('vector', node, () => {
      const paths = regionCommands(network).map((region) => pathFromCommands(this.ck, region.commands, region.windingRule))
      const stray = strayIndices(network)
      if (stray.length > 0) paths.push(pathFromCommands(this.ck, chainCommands(network, stray)))
      return paths
    })
  }

  /** All segments chained into one open path, for stroking a network. */
  vectorStrokePath(node: SceneNode): Path | null {
    const network = node.vectorNetwork
    if (!network || network.segments.length === 0) return null
    const [path] = this.get('strokePath', node, () => {
      const regions = regionCommands(network).flatMap((region) => region.commands)
      return [pathFromCommands(this.ck, [...regions, ...chainCommands(network, strayIndices(network))])]
    })
    return path ?? null
  }

  fillGeometry(node: SceneNode): Path[] | null {
    if (!node.fillGeometry?.length) return null
    return this.get('fillGeometry', node, () => {
      // An entry without commands is stale derived geometry: its region of the network draws it.
      const regions = node.vectorNetwork && node.fillGeometry.some((entry) => entry.commandsBlob.length === 0) ? regionCommands(node.vectorNetwork) : []
      return node.fillGeometry.map((entry, index) => {
        const region = entry.commandsBlob.length === 0 ? regions[index] : undefined
        return region ? pathFromCommands(this.ck, region.commands, entry.windingRule) : pathFromCommandsBlob(this.ck, entry.commandsBlob, entry.windingRule)
      })
    })
  }

  strokeGeometry(node: SceneNode): Path[] | null {
    if (!node.strokeGeometry?.length) return null
    return this.get('strokeGeometry', node, () => node.strokeGeometry.map((entry) => pathFromCommandsBlob(this.ck, entry.commandsBlob, entry.windingRule)))
  }

  invalidate(nodeId: string): void {
    for (const kind of ['vector', 'strokePath', 'fillGeometry', 'strokeGeometry'] as const) {
      const key = `${nodeId}\u0000${kind}`
      for (const path of this.entries.get(key) ?? []) path.delete()
      this.entries.delete(key)
    }
  }

  clear(): void {
    for (const paths of this.entries.values()) for (const path of paths) path.delete()
    this.entries.clear()
  }
}
