import { describe, expect, it } from 'vitest'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { VectorNetwork } from '../../model/graph/nodes/vector-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildSvgLayers, type ImportedPath } from './svg-layers'

const zero = { x: 0, y: 0 }
function square(x: number, y: number, size: number): VectorNetwork {
  const corners = [[x, y], [x + size, y], [x + size, y + size], [x, y + size]]
  return {
    vertices: corners.map(([cx, cy]) => ({ x: cx!, y: cy! })),
    segments: [0, 1, 2, 3].map((k) => ({ start: k, end: (k + 1) % 4, tangentStart: zero, tangentEnd: zero })),
    regions: [{ windingRule: 'NONZERO', loops: [[0, 1, 2, 3]] }],
  }
}
const solid = (r: number): Fill => ({ type: 'SOLID', color: { r, g: 0, b: 0, a: 1 }, opacity: 1, visible: true })

describe('building layers from imported paths', () => {
  it('merges three fill-only paths that share one clip chain into one vector inside one clip frame', () => {
    const graph = new SceneGraph()
    const page = graph.getPages()[0]!
    const frame = graph.createNode('FRAME', page.id, { width: 100, height: 100 })
    const chain = [square(0, 0, 100)]
    const paths: ImportedPath[] = [10, 40, 70].map((x, k) => ({ vectorNetwork: square(x, 10, 20), fills: [solid(k / 2)], strokes: [], clipNetworks: chain }))
    buildSvgLayers(graph, frame.id, { paths, contentBounds: { x: 10, y: 10, width: 80, height: 20 }, width: 100, height: 100 }, { x: 0, y: 0, width: 100, height: 100, offsetX: 0, offsetY: 0 })
    const [clip] = graph.getChildren(frame.id)
    expect(clip!.name).toBe('clip 1')
    const [mask, merged] = graph.getChildren(clip!.id)
    expect(mask).toMatchObject({ name: 'path 1', isMask: true })
    expect(merged).toMatchObject({ type: 'VECTOR', name: 'path 1', x: 10, y: 10, width: 80, height: 20 })
    expect(merged!.fillGeometry.map((entry) => entry.fills![0]!.color.r)).toEqual([0, 0.5, 1])
  })
})
