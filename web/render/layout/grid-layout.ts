// GRID frames: the scene fields of the frame and its children turned into the grid solver's input, and its
// answer turned into layout boxes.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { solveGrid, type GridInput } from './grid-solver'
import type { LayoutBox } from './layout-box'
import { grows, isContainer } from './layout-fields'

function gridInput(frame: SceneNode, items: SceneNode[], width: number, rtl: boolean): GridInput {
  const fixedHeight = frame.gridTemplateRows.length > 0 || frame.height > 0
  return {
    width,
    height: fixedHeight ? frame.height : undefined,
    columns: frame.gridTemplateColumns,
    rows: frame.gridTemplateRows,
    columnGap: frame.gridColumnGap,
    rowGap: frame.gridRowGap,
    padding: { top: frame.paddingTop, right: frame.paddingRight, bottom: frame.paddingBottom, left: frame.paddingLeft },
    rtl,
    items: items.map((child) => ({
      column: child.gridPosition?.column ?? 0,
      row: child.gridPosition?.row ?? 0,
      columnSpan: child.gridPosition?.columnSpan ?? 1,
      rowSpan: child.gridPosition?.rowSpan ?? 1,
      width: child.width,
      height: child.height,
      stretchWidth: grows(child) || child.layoutAlignSelf === 'STRETCH' || (isContainer(child) && child.layoutAlignSelf === 'AUTO'),
      stretchHeight: grows(child) || child.layoutAlignSelf === 'STRETCH',
    })),
  }
}

const gridItems = (graph: SceneGraph, frame: SceneNode) => graph.getChildren(frame.id).filter((child) => child.visible && child.layoutPositioning !== 'ABSOLUTE')

export function layOutGridFrame(graph: SceneGraph, frame: SceneNode, direction: 'LTR' | 'RTL'): LayoutBox {
  const children = graph.getChildren(frame.id)
  const items = gridItems(graph, frame)
  const solution = solveGrid(gridInput(frame, items, frame.width, direction === 'RTL'))
  const boxes = new Map(items.map((item, i) => [item.id, solution.items[i]!]))
  return {
    id: frame.id,
    x: frame.x,
    y: frame.y,
    width: solution.width,
    height: solution.height,
    children: children.map((child) => {
      const box = boxes.get(child.id) ?? { x: child.x, y: child.y, width: child.width, height: child.height }
      return { id: child.id, ...box, children: [], keepsDerivedHug: false }
    }),
    keepsDerivedHug: false,
  }
}

/** The height a GRID frame without fixed rows takes at a width. */
export function gridContentHeight(graph: SceneGraph, frame: SceneNode, width: number): number {
  return solveGrid({ ...gridInput(frame, gridItems(graph, frame), width, false), height: frame.gridTemplateRows.length > 0 ? frame.height : undefined }).height
}
