import { bench, describe } from 'vitest'
import type { Rect } from '../nodes/basic-types'
import { reportRatio, seededRandom } from '../bench/measure'
import type { SceneNode } from '../nodes/node-types'
import { SceneGraph } from './scene-graph'
import { absoluteBounds } from './transform'
import { hitTest } from './hit-test'

const POINTS = 1000
const paint = [{ type: 'SOLID' as const, color: { r: 1, g: 1, b: 1, a: 1 }, opacity: 1, visible: true }]

/** 200 painted frames of 99 rectangles, every tenth rectangle turned: 20,000 nodes on one page. */
function buildScene(): { graph: SceneGraph; page: string } {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]?.id as string
  for (let f = 0; f < 200; f++) {
    const frame = graph.createNode('FRAME', page, {
      x: (f % 20) * 1100,
      y: Math.floor(f / 20) * 1100,
      width: 1000,
      height: 1000,
      fills: paint,
    })
    for (let c = 0; c < 99; c++) {
      graph.createNode('RECTANGLE', frame.id, {
        x: (c % 10) * 100,
        y: Math.floor(c / 10) * 100,
        width: 80,
        height: 80,
        rotation: c % 10 === 0 ? 30 : 0,
      })
    }
  }
  return { graph, page }
}

describe('hit testing', () => {
  const { graph, page } = buildScene()
  const random = seededRandom(7)
  const points = Array.from({ length: POINTS }, () => ({ x: random() * 22000, y: random() * 11000 }))

  // The floor: every node's bounds, scanned top to bottom for each point.
  const boxes: { node: SceneNode; box: Rect }[] = graph.flattenTree(page).map(({ node }) => ({ node, box: absoluteBounds(node, graph) }))
  const scanAll = (): void => {
    for (const { x, y } of points) {
      for (let k = boxes.length - 1; k >= 0; k--) {
        const { box } = boxes[k] as { box: Rect }
        if (x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height) break
      }
    }
  }
  const hitAll = (): void => {
    for (const { x, y } of points) hitTest(graph, x, y, page)
  }

  reportRatio('hit testing 1,000 points in 20,000 nodes', hitAll, 'brute-force bounds scan', scanAll)

  bench('hit test 1,000 points', hitAll, { time: 1000 })
  bench('brute-force bounds scan floor', scanAll, { time: 1000 })
})
