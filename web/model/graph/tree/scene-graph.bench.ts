import { bench, describe } from 'vitest'
import { heapBytesPerItem, reportRatio } from '../bench/measure'
import { createSceneNode } from '../nodes/create-node'
import type { SceneNode } from '../nodes/node-types'
import { SceneGraph } from './scene-graph'

const FRAMES = 200
const CHILDREN = 99
const NODES = FRAMES * (CHILDREN + 1)

/** 200 frames of 99 rectangles each: 20,000 nodes on one page. */
function buildGraph(): SceneGraph {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]?.id as string
  for (let f = 0; f < FRAMES; f++) {
    const frame = graph.createNode('FRAME', page, { x: (f % 20) * 1100, y: Math.floor(f / 20) * 1100, width: 1000, height: 1000 })
    for (let c = 0; c < CHILDREN; c++) graph.createNode('RECTANGLE', frame.id, { x: (c % 10) * 100, y: Math.floor(c / 10) * 100, width: 80, height: 80 })
  }
  return graph
}

let counter = 0
const nextId = (): string => `0:${++counter}`

/** The same records, linked by hand, with no graph around them. */
function buildPlainRecords(): SceneNode[] {
  const nodes: SceneNode[] = []
  for (let f = 0; f < FRAMES; f++) {
    const frame = createSceneNode(nextId, 'FRAME', { x: (f % 20) * 1100, y: Math.floor(f / 20) * 1100, width: 1000, height: 1000 })
    nodes.push(frame)
    for (let c = 0; c < CHILDREN; c++) {
      const child = createSceneNode(nextId, 'RECTANGLE', { x: (c % 10) * 100, y: Math.floor(c / 10) * 100, width: 80, height: 80 })
      child.parentId = frame.id
      frame.childIds.push(child.id)
      nodes.push(child)
    }
  }
  return nodes
}

describe('scene graph build', () => {
  reportRatio('graph build 20,000 nodes', buildGraph, 'plain-record', buildPlainRecords)
  const graphBytes = heapBytesPerItem(buildGraph, NODES)
  const plainBytes = heapBytesPerItem(buildPlainRecords, NODES)
  console.log(
    `memory per node: ${(graphBytes / 1024).toFixed(2)} KiB in the graph, ${(graphBytes / plainBytes).toFixed(2)}× the plain-record floor of ${(plainBytes / 1024).toFixed(2)} KiB`,
  )

  bench('graph build 20,000 nodes', () => void buildGraph(), { time: 1000 })
  bench('plain-record floor', () => void buildPlainRecords(), { time: 1000 })
})
