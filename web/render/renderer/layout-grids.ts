// Layout grids of a frame: square grids as 1-unit lines, columns and rows as filled bands.
import type { Canvas } from 'canvaskit-wasm'
import type { LayoutGrid, SceneNode } from '../../model/graph/nodes/node-types'
import { freshRawNodeField } from '../imported/imported-fields'
import { layoutGridBands, layoutGridLines, layoutGridPattern } from '../layout/layout-grid-geometry'
import type { CanvasRenderer } from './canvas-renderer'
import { plainColor } from './paint-colors'

const DEFAULT_GRID_COLOR = { r: 0.23, g: 0.51, b: 0.96, a: 0.1 }

/** Asked for every node of every frame: one empty list rather than a new one each time. */
const NONE: readonly LayoutGrid[] = []

/** The node's grids, else the file's own grids of an imported node. */
export function nodeLayoutGrids(node: SceneNode): readonly LayoutGrid[] {
  if (node.layoutGrids?.length) return node.layoutGrids
  const raw = freshRawNodeField(node, 'layoutGrids')
  return Array.isArray(raw) ? raw.filter((grid): grid is LayoutGrid => !!grid && typeof grid === 'object') : NONE
}

export function drawLayoutGrids(r: CanvasRenderer, canvas: Canvas, node: SceneNode): void {
  const grids = nodeLayoutGrids(node)
  if (grids.length === 0) return
  const ck = r.ck
  const paint = r.auxFill
  for (const grid of grids) {
    const color = grid.color && typeof grid.color === 'object' ? plainColor(grid.color) : DEFAULT_GRID_COLOR
    paint.setColor(ck.Color4f(color.r, color.g, color.b, color.a))
    if (layoutGridPattern(grid) === 'GRID') {
      for (const line of layoutGridLines(node, grid)) {
        if (line.axis === 'x' && line.position < node.width) canvas.drawRect(ck.XYWHRect(line.position, 0, 1, node.height), paint)
        if (line.axis === 'y' && line.position < node.height) canvas.drawRect(ck.XYWHRect(0, line.position, node.width, 1), paint)
      }
      continue
    }
    for (const band of layoutGridBands(node, grid)) {
      const rect = band.axis === 'x' ? ck.LTRBRect(band.start, 0, band.end, node.height) : ck.LTRBRect(0, band.start, node.width, band.end)
      canvas.drawRect(rect, paint)
    }
  }
}
