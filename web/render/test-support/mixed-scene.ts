// A small scene of every kind of drawing, shared by the browser test and the headless rendering it is compared with.
import { SceneGraph } from '../../model/graph/tree/scene-graph'

export const MIXED_SCENE_SIZE = { width: 300, height: 200 }

export function mixedScene(): { graph: SceneGraph; pageId: string } {
  const graph = new SceneGraph()
  const pageId = graph.getPages()[0]!.id
  const color = (r: number, g: number, b: number, a = 1) => ({ r, g, b, a })
  const solid = (r: number, g: number, b: number) => ({ type: 'SOLID' as const, color: color(r, g, b), opacity: 1, visible: true })
  const frame = graph.createNode('FRAME', pageId, { x: 10, y: 10, width: 280, height: 180, cornerRadius: 12, clipsContent: true, fills: [solid(1, 1, 1)], strokes: [{ color: color(0.2, 0.2, 0.3), weight: 2, opacity: 1, visible: true, align: 'INSIDE' }] })
  graph.createNode('RECTANGLE', frame.id, {
    x: 16,
    y: 16,
    width: 80,
    height: 60,
    cornerRadius: 10,
    cornerSmoothing: 0.6,
    fills: [{ type: 'GRADIENT_LINEAR', color: color(0, 0, 0), opacity: 1, visible: true, gradientTransform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 }, gradientStops: [{ position: 0, color: color(0.9, 0.3, 0.2) }, { position: 1, color: color(0.2, 0.3, 0.9) }] }],
    effects: [{ type: 'DROP_SHADOW', color: color(0, 0, 0, 0.4), offset: { x: 3, y: 4 }, radius: 6, spread: 0, visible: true, blendMode: 'NORMAL', showShadowBehindNode: true }],
  })
  graph.createNode('ELLIPSE', frame.id, { x: 120, y: 20, width: 60, height: 60, fills: [solid(0.2, 0.7, 0.4)], strokes: [{ color: color(0, 0, 0), weight: 3, opacity: 1, visible: true, align: 'OUTSIDE' }] })
  graph.createNode('STAR', frame.id, { x: 200, y: 16, width: 64, height: 64, pointCount: 5, starInnerRadius: 0.45, fills: [solid(0.95, 0.75, 0.1)] })
  graph.createNode('LINE', frame.id, { x: 16, y: 100, width: 250, height: 0, strokes: [{ color: color(0.3, 0.3, 0.3), weight: 2, opacity: 1, visible: true, align: 'CENTER', dashPattern: [8, 4] }] })
  graph.createNode('RECTANGLE', frame.id, { x: 200, y: 120, width: 100, height: 80, opacity: 0.6, fills: [solid(0.5, 0.2, 0.8)] })
  graph.createNode('TEXT', frame.id, { x: 16, y: 120, width: 170, height: 40, text: 'Brivel renders', fontSize: 22, fills: [solid(0.1, 0.1, 0.1)] })
  return { graph, pageId }
}
