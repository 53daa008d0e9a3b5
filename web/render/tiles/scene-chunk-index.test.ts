import { describe, expect, test } from 'vitest'
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { SceneChunkIndex } from './scene-chunk-index'

function frameWith(graph: SceneGraph, parentId: string, children: number, fields: NodeChanges = {}) {
  const frame = graph.createNode('FRAME', parentId, { x: 100, y: 100, width: 400, height: 400, ...fields })
  for (let k = 0; k < children; k++) graph.createNode('RECTANGLE', frame.id, { x: k * 10, y: 0, width: 8, height: 8 })
  return frame
}

function setup() {
  const graph = new SceneGraph()
  return { graph, pageId: graph.getPages()[0]!.id }
}

describe('SceneChunkIndex.build', () => {
  test.each<[string, NodeChanges, number, string, number, number]>([
    ['a large plain frame is split into itself and its children', {}, 40, 'self', 40, 0],
    ['a small frame stays one subtree', {}, 10, 'subtree', 0, 0],
    ['a translucent frame composites as one layer', { opacity: 0.5 }, 40, 'subtree', 0, 1],
    ['a multiplied frame composites as one layer', { blendMode: 'MULTIPLY' }, 40, 'subtree', 0, 1],
  ])('%s', (_name, fields, children, kind, childChunks, oversized) => {
    const { graph, pageId } = setup()
    const frame = frameWith(graph, pageId, children, fields)
    const { index, stats } = SceneChunkIndex.build(graph, pageId)
    expect(index.getChunksForNode(frame.id).map((chunk) => chunk.kind)).toEqual([kind])
    expect(index.size() - 1).toBe(childChunks)
    expect(stats.oversizedAtomicChunks).toBe(oversized)
  })

  test('chunks of a split frame draw under its clip and transform, in painter order', () => {
    const { graph, pageId } = setup()
    const frame = frameWith(graph, pageId, 40, { clipsContent: true })
    const { index } = SceneChunkIndex.build(graph, pageId)
    const found = index.search({ minX: 100, minY: 100, maxX: 125, maxY: 110 })
    expect(found.map((chunk) => chunk.painterOrder)).toEqual([0, 1, 2, 3])
    const child = found[1]!
    expect(child.context.ancestorClipIds).toEqual([frame.id])
    expect(child.context.parentTransform).toEqual([1, 0, 100, 0, 1, 100, 0, 0, 1])
    expect(index.getChunksDependingOnNode(frame.id)).toHaveLength(41)
  })

  test('hidden nodes yield no chunks and updateNode follows a move', () => {
    const { graph, pageId } = setup()
    const shown = graph.createNode('RECTANGLE', pageId, { x: 0, y: 0, width: 10, height: 10 })
    graph.createNode('RECTANGLE', pageId, { x: 0, y: 0, width: 10, height: 10, visible: false })
    const { index } = SceneChunkIndex.build(graph, pageId)
    expect(index.size()).toBe(1)
    graph.updateNode(shown.id, { x: 1000 })
    graph.clearAbsPosCache()
    expect(index.updateNode(graph, shown.id)).toBe(1)
    expect(index.search({ minX: 0, minY: 0, maxX: 20, maxY: 20 })).toEqual([])
    expect(index.search({ minX: 1000, minY: 0, maxX: 1010, maxY: 10 })).toHaveLength(1)
  })
})
