// Wrapping nodes in a new group, frame, component, component set or auto-layout frame.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { deepCopy } from '../../graph/copying/deep-copy'
import { nodesLayoutBounds } from '../../graph/geometry/render-bounds'
import type { Point } from '../../graph/nodes/basic-types'
import type { NodeChanges, SceneNode, SceneNodeType } from '../../graph/nodes/node-types'
import type { Fill } from '../../graph/nodes/paint-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { recreateNode, restoreIndices } from './node-restore'
import {
  commonParentId,
  indicesIn,
  inStackingOrder,
  liveNodes,
  parentOrigin,
  positionsOf,
  restoreSelection,
  writePositions,
  type StructureContext,
} from './structure-rules'

const solid = (r: number, g: number, b: number): Fill => ({ type: 'SOLID', color: { r, g, b, a: 1 }, opacity: 1, visible: true })

const COMPONENT_SET_PADDING = 40

function containerLook(type: SceneNodeType, first: SceneNode): { name: string; padding: number; fills: Fill[] } {
  if (type === 'COMPONENT_SET') {
    const name = (first.name.split('/')[0] ?? '').trim()
    return { name: name || 'Component Set', padding: COMPONENT_SET_PADDING, fills: [solid(0.96, 0.96, 0.96)] }
  }
  const names: Partial<Record<SceneNodeType, string>> = { COMPONENT: 'Component', GROUP: 'Group', FRAME: 'Frame' }
  return { name: names[type] ?? type, padding: 0, fills: [] }
}

/** "Create " and the type in lower case with its first "_" as a blank: Create group, Create component set. */
export function createLabel(type: string): string {
  return `Create ${type.toLowerCase().replace('_', ' ')}`
}

/** What undoing a wrap needs: where each node stood in the parent, and its position. */
interface Placement {
  parentId: string
  indices: { id: string; index: number }[]
  positions: Map<string, Point>
}

function placementOf(graph: SceneGraph, parent: SceneNode, ids: readonly string[]): Placement {
  return { parentId: parent.id, indices: indicesIn(parent, ids), positions: positionsOf(graph, ids) }
}

/** Moves the nodes back out of the container into their old places, then removes the container. */
function unwrap(graph: SceneGraph, containerId: string, placement: Placement): void {
  for (const { id } of placement.indices) graph.reparentNode(id, placement.parentId)
  graph.deleteNode(containerId)
  restoreIndices(graph, placement.parentId, placement.indices)
  writePositions(graph, placement.positions)
}

export interface WrapOperations {
  wrapSelectionInContainer(type: SceneNodeType, nodes: readonly SceneNode[], extra?: NodeChanges): string | null
  groupSelected(nodes: readonly SceneNode[]): string | null
  frameSelection(nodes: readonly SceneNode[]): string | null
  wrapInAutoLayout(nodes: readonly SceneNode[]): string | null
}

export function createWrapOperations(ctx: StructureContext): WrapOperations {
  /** Checks and reads what every wrap needs; null when the nodes cannot be wrapped. */
  const prepare = (given: readonly SceneNode[]) => {
    const graph = ctx.graph
    const nodes = liveNodes(graph, given)
    if (nodes.length === 0 || nodes.length !== given.length) return null
    const parentId = commonParentId(ctx, nodes)
    const parent = parentId === null ? undefined : graph.getNode(parentId)
    if (!parent) return null
    const ids = nodes.map((node) => node.id)
    assertNodesEditable(graph, [parent.id, ...ids])
    const bounds = nodesLayoutBounds(nodes, (id) => graph.getAbsolutePosition(id))
    return { graph, nodes, parent, ids, bounds, origin: parentOrigin(ctx, parent.id), selection: [...ctx.state.selectedIds] }
  }

  /** Records the wrap: redo rebuilds the container under its id and refills it; undo puts everything back. */
  const record = (label: string, graph: SceneGraph, container: SceneNode, fill: () => void, placement: Placement, selection: string[]) => {
    const copy = deepCopy(container)
    ctx.undo.push({
      label,
      forward: () => {
        recreateNode(graph, copy, placement.parentId)
        fill()
        ctx.setSelectedIds(new Set([copy.id]))
        ctx.requestRender()
      },
      inverse: () => {
        unwrap(graph, copy.id, placement)
        for (const { id } of placement.indices) ctx.layoutNodeIn(graph, id)
        restoreSelection(ctx, graph, selection)
        ctx.requestRender()
      },
    })
  }

  const wrapSelectionInContainer: WrapOperations['wrapSelectionInContainer'] = (type, given, extra = {}) => {
    const prepared = prepare(given)
    if (!prepared) return null
    const { graph, nodes, parent, ids, bounds, origin, selection } = prepared
    const look = containerLook(type, nodes[0] as SceneNode)
    const placement = placementOf(graph, parent, ids)
    const index = Math.min(...placement.indices.map((entry) => entry.index))
    const container = graph.createNode(type, parent.id, {
      name: look.name,
      x: bounds.x - origin.x - look.padding,
      y: bounds.y - origin.y - look.padding,
      width: bounds.width + 2 * look.padding,
      height: bounds.height + 2 * look.padding,
      fills: look.fills,
      ...extra,
    })
    // Children keep their stacking order inside the container, whatever order they were picked in.
    const order = inStackingOrder(parent, ids)
    const fill = () => {
      graph.reorderChild(container.id, parent.id, index)
      for (const id of order) graph.reparentNode(id, container.id)
      ctx.layoutNodeIn(graph, container.id)
    }
    fill()
    ctx.setSelectedIds(new Set([container.id]))
    record(createLabel(type), graph, container, fill, placement, selection)
    ctx.requestRender()
    return container.id
  }

  return {
    wrapSelectionInContainer,
    groupSelected: (nodes) => wrapSelectionInContainer('GROUP', nodes),
    frameSelection: (nodes) => wrapSelectionInContainer('FRAME', nodes, { fills: [solid(1, 1, 1)] }),

    wrapInAutoLayout(given) {
      const prepared = prepare(given)
      if (!prepared) return null
      const { graph, nodes, parent, ids, bounds, origin, selection } = prepared
      const placement = placementOf(graph, parent, ids)
      const layoutMode = nodes.length === 1 || bounds.height > bounds.width ? 'VERTICAL' : 'HORIZONTAL'
      const frame = graph.createNode('FRAME', parent.id, {
        name: 'Frame',
        x: bounds.x - origin.x,
        y: bounds.y - origin.y,
        width: bounds.width,
        height: bounds.height,
        layoutMode,
        primaryAxisSizing: 'HUG',
        counterAxisSizing: 'HUG',
        primaryAxisAlign: 'MIN',
        counterAxisAlign: 'MIN',
        fills: [],
      })
      const reading = ids.map((id) => ({ id, at: graph.getAbsolutePosition(id) }))
      // Along the direction first: a row whose layers' tops differ keeps its left-to-right order.
      const along = layoutMode === 'HORIZONTAL' ? (a: Point, b: Point) => a.x - b.x || a.y - b.y : (a: Point, b: Point) => a.y - b.y || a.x - b.x
      const order = reading.sort((a, b) => along(a.at, b.at)).map((entry) => entry.id)
      const fill = () => {
        for (const id of order) graph.reparentNode(id, frame.id)
        ctx.layoutNodeIn(graph, frame.id)
      }
      fill()
      ctx.setSelectedIds(new Set([frame.id]))
      record('Wrap in auto layout', graph, frame, fill, placement, selection)
      ctx.requestRender()
      return frame.id
    },
  }
}
