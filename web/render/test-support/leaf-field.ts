// Plain leaves in two nested frames, on and off the drawing grid: what moved-leaves.ts draws without transforms, and
// what it must leave to them.
import type { NodeChanges } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { solid, stroke } from './paints'

/**
 * Boxes and ovals on and off the grid, with radii that fit and ones that do not, blended and see-through fills,
 * and square boxes stroked inside, outside and centred.
 */
export function leafField(): { graph: SceneGraph; pageId: string; leaves: number } {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  const frame = graph.createNode('FRAME', pageId, { x: 8.5, y: 6, width: 140, height: 140, fills: [solid(0.9, 0.9, 0.8)] }).id
  const inner = graph.createNode('FRAME', frame, { x: 60, y: 60.25, width: 70, height: 70 }).id
  const leaves: [string, NodeChanges][] = [
    ['RECTANGLE', { x: 2, y: 3, width: 20, height: 11, fills: [solid(1, 0, 0)] }],
    ['RECTANGLE', { x: 24.5, y: 3.25, width: 13.75, height: 9.5, cornerRadius: 3.5, fills: [solid(0, 0.5, 1, 0.6)] }],
    ['RECTANGLE', { x: 40.0625, y: 2, width: 12, height: 12, cornerRadius: 9, fills: [solid(0.2, 0.8, 0.2)] }],
    ['ELLIPSE', { x: 3.5, y: 20, width: 17.25, height: 11, fills: [solid(0.6, 0.1, 0.7), { ...solid(1, 1, 0), blendMode: 'MULTIPLY' }] }],
    ['ELLIPSE', { x: 30.1, y: 20.3, width: 15.7, height: 9.9, fills: [solid(0.1, 0.1, 0.1, 0.5)] }],
    ['RECTANGLE', { x: 50.3, y: 21, width: 10.1, height: 7, cornerRadius: 2, fills: [solid(0.9, 0.4, 0)] }],
    ['RECTANGLE', { x: 5, y: 40, width: 30, height: 20, fills: [solid(0.3, 0.3, 0.9)], strokes: [stroke(2, 'CENTER')] }],
    ['RECTANGLE', { x: 38.5, y: 40.25, width: 14, height: 12.5, fills: [solid(0.9, 0.9, 0.2)], strokes: [stroke(3, 'INSIDE'), stroke(0.5, 'OUTSIDE', { color: { r: 1, g: 0, b: 0, a: 0.7 } })] }],
    ['RECTANGLE', { x: 56.1, y: 41, width: 10, height: 8, strokes: [stroke(1.5, 'OUTSIDE')] }],
    ['RECTANGLE', { x: 70, y: 40, width: 10, height: 8, strokeJoin: 'ROUND', strokes: [stroke(2, 'OUTSIDE')] }],
    ['RECTANGLE', { x: 84, y: 40, width: 0, height: 12, strokes: [stroke(2, 'CENTER')] }],
  ]
  // A field of small boxes whose offsets, sizes and radii step through the grid's fractions and beyond it.
  for (let i = 0; i < 48; i++) {
    const step = [1, 0.5, 0.25, 0.0625, 0.1, 1 / 3][i % 6]!
    leaves.push(['RECTANGLE', { x: (i % 8) * 17 + step, y: 70 + Math.floor(i / 8) * 11 + step, width: 9 + step * 3, height: 6 + step, cornerRadius: [0, 2.5, 4, 7][i % 4], fills: [solid((i % 5) / 5, 0.4, 0.6)] }])
  }
  for (const [type, fields] of leaves) graph.createNode(type as 'RECTANGLE', frame, fields)
  for (const [type, fields] of leaves) graph.createNode(type as 'RECTANGLE', inner, fields)
  return { graph, pageId, leaves: 2 * leaves.length }
}
