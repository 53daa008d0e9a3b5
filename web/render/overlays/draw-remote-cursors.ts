// Collaborators on the page: their selections outlined in their colours, their pointers and name pills.
import type { Canvas } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { polygonPath, screenCorners, strokePolygon, toScreenX, toScreenY, type ScreenView } from './overlay-geometry'
import { fillWith, strokeWith, WHITE } from './overlay-paint'
import { drawTextPill } from './text-pill'

const ARROW = [0, 0, 0, 12.15, 3.42, 9, 6.48, 13.5, 8.28, 12.42, 5.22, 7.92, 9, 7.38]

function colorOf(value: unknown): Omit<Color, 'a'> {
  const c = (value ?? {}) as Partial<Color>
  const channel = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? Math.min(1, Math.max(0, v)) : 0)
  return { r: channel(c.r), g: channel(c.g), b: channel(c.b) }
}

export function drawRemoteCursors(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, cursors: readonly Record<string, unknown>[]): void {
  for (const cursor of cursors) {
    const color = colorOf(cursor.color)
    const selection = Array.isArray(cursor.selection) ? cursor.selection : []
    for (const id of selection) {
      const node = typeof id === 'string' ? graph.getNode(id) : undefined
      if (node) strokePolygon(r.ck, canvas, screenCorners(view, graph, node), strokeWith(r, color, 0.6, 1.5))
    }
    const [wx, wy] = [Number(cursor.x), Number(cursor.y)]
    if (!Number.isFinite(wx) || !Number.isFinite(wy)) continue
    const [x, y] = [toScreenX(view, wx), toScreenY(view, wy)]
    const arrow = polygonPath(r.ck, ARROW.map((v, k) => v + (k % 2 === 0 ? x : y)))
    canvas.drawPath(arrow, strokeWith(r, WHITE, 1, 2))
    canvas.drawPath(arrow, fillWith(r, color))
    arrow.delete()
    if (typeof cursor.name === 'string' && cursor.name) drawTextPill(r, canvas, cursor.name, x + 8, y + 10, { color, padding: 8, height: 14, radius: 4, fontSize: 10 })
  }
}
