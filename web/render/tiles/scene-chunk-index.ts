// The R-tree of a page's scene chunks, with the lookups invalidation needs: chunks by node and by dependency.
import RBush from 'rbush'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { chunkContext, chunkCost, isAtomic, isVisibleNode, SPLIT_THRESHOLD, subtreeContent, visualBounds, type Bounds, type ChunkKind, type SceneChunk } from './scene-chunk'

export interface ChunkIndexStats {
  nodesVisited: number
  chunksBuilt: number
  maximumChunkNodes: number
  maximumAtomicChunkNodes: number
  oversizedAtomicChunks: number
}

const MAX_ENTRIES = 9

export class SceneChunkIndex {
  private readonly tree = new RBush<SceneChunk>(MAX_ENTRIES)
  readonly chunks = new Map<string, SceneChunk>()
  readonly chunkIdsByNode = new Map<string, string[]>()
  readonly chunkIdsByDependency = new Map<string, Set<string>>()
  readonly pageId: string

  private constructor(pageId: string) {
    this.pageId = pageId
  }

  static build(graph: SceneGraph, pageId: string): { index: SceneChunkIndex; stats: ChunkIndexStats } {
    const index = new SceneChunkIndex(pageId)
    const stats: ChunkIndexStats = { nodesVisited: 0, chunksBuilt: 0, maximumChunkNodes: 0, maximumAtomicChunkNodes: 0, oversizedAtomicChunks: 0 }
    const counts = new Map<string, number>()
    const count = (node: SceneNode): number => {
      let total = 1
      const stack = [...node.childIds]
      while (stack.length > 0) {
        const child = graph.getNode(stack.pop()!)
        if (!isVisibleNode(child)) continue
        total++
        stack.push(...child.childIds)
      }
      return total
    }
    const list: SceneChunk[] = []
    const walk = (ids: readonly string[]): void => {
      for (const id of ids) {
        const node = graph.getNode(id)
        if (!isVisibleNode(node)) continue
        stats.nodesVisited++
        const subtreeCount = counts.get(id) ?? count(node)
        counts.set(id, subtreeCount)
        const atomic = isAtomic(node, graph)
        const split = node.childIds.length > 0 && subtreeCount > SPLIT_THRESHOLD && !atomic
        const chunk = index.makeChunk(graph, node, split ? 'self' : 'subtree', split || !atomic, list.length)
        if (chunk) {
          list.push(chunk)
          stats.maximumChunkNodes = Math.max(stats.maximumChunkNodes, chunk.nodeCount)
          if (atomic) stats.maximumAtomicChunkNodes = Math.max(stats.maximumAtomicChunkNodes, chunk.nodeCount)
          if (atomic && chunk.nodeCount > SPLIT_THRESHOLD) stats.oversizedAtomicChunks++
        }
        if (split) walk(node.childIds)
      }
    }
    walk(graph.getNode(pageId)?.childIds ?? [])
    index.tree.load(list)
    stats.chunksBuilt = list.length
    return { index, stats }
  }

  private makeChunk(graph: SceneGraph, node: SceneNode, kind: ChunkKind, interruptible: boolean, painterOrder: number): SceneChunk | null {
    const content = kind === 'subtree' ? subtreeContent(node, graph) : { bounds: visualBounds(node, graph), descendants: [] }
    if (!content.bounds) return null
    const chunk: SceneChunk = {
      id: `${node.id}:${kind}`,
      nodeId: node.id,
      kind,
      context: chunkContext(node, graph, this.pageId),
      interruptible,
      painterOrder,
      ...content.bounds,
      nodeCount: 1 + content.descendants.length,
      estimatedCost: chunkCost(node, 1 + content.descendants.length),
    }
    this.chunks.set(chunk.id, chunk)
    const own = this.chunkIdsByNode.get(node.id) ?? []
    own.push(chunk.id)
    this.chunkIdsByNode.set(node.id, own)
    const dependsOn = [...this.ancestorIds(node, graph), node.id, ...content.descendants]
    for (const id of dependsOn) {
      const set = this.chunkIdsByDependency.get(id) ?? new Set()
      set.add(chunk.id)
      this.chunkIdsByDependency.set(id, set)
    }
    return chunk
  }

  private ancestorIds(node: SceneNode, graph: SceneGraph): string[] {
    const ids: string[] = []
    for (let id = node.parentId; id && id !== this.pageId; id = graph.getNode(id)?.parentId ?? null) ids.push(id)
    return ids
  }

  /** Chunks meeting the bounds, in painter order. */
  search(bounds: Bounds): SceneChunk[] {
    return this.tree.search(bounds).sort((a, b) => a.painterOrder - b.painterOrder)
  }

  /** Re-places every chunk of the node with fresh bounds and context; answers how many moved. */
  updateNode(graph: SceneGraph, nodeId: string): number {
    const node = graph.getNode(nodeId)
    let moved = 0
    for (const chunk of this.getChunksForNode(nodeId)) {
      this.tree.remove(chunk)
      const bounds = node ? (chunk.kind === 'subtree' ? subtreeContent(node, graph).bounds : visualBounds(node, graph)) : null
      if (!node || !bounds) continue
      Object.assign(chunk, bounds, { context: chunkContext(node, graph, this.pageId) })
      this.tree.insert(chunk)
      moved++
    }
    return moved
  }

  getChunksForNode(nodeId: string): SceneChunk[] {
    return (this.chunkIdsByNode.get(nodeId) ?? []).flatMap((id) => this.chunks.get(id) ?? [])
  }

  getChunksDependingOnNode(nodeId: string): SceneChunk[] {
    return [...(this.chunkIdsByDependency.get(nodeId) ?? [])].flatMap((id) => this.chunks.get(id) ?? [])
  }

  size(): number {
    return this.chunks.size
  }

  dispose(): void {
    this.tree.clear()
    this.chunks.clear()
    this.chunkIdsByNode.clear()
    this.chunkIdsByDependency.clear()
  }
}
