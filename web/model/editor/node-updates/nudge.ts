import type { Point } from '../../graph/nodes/basic-types'
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { SceneNode } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'

/** Arrow presses closer together than this make one step. */
export const NUDGE_BURST_MS = 300

export interface Nudging {
  nudgeSelected(dx: number, dy: number): void
  /** Closes the open burst at once as one "Nudge" step. */
  flushNudge(): void
  /** Closes the burst and stops listening to the history. */
  dispose(): void
}

interface Burst {
  graph: SceneGraph
  start: Map<string, Point>
  timer: ReturnType<typeof setTimeout> | null
}

/**
 * Moves the selection by arrow keys. A burst of presses is one step, recorded when the presses
 * pause; the history closes it before it records anything else or moves, so an undo in the middle
 * of a burst takes back exactly the presses so far.
 */
export function createNudging(ctx: Pick<EditorContext, 'graph' | 'undo' | 'state' | 'layoutNodeIn' | 'requestRender'>): Nudging {
  let burst: Burst | null = null

  const flushNudge = (): void => {
    if (!burst) return
    const { graph, start, timer } = burst
    burst = null
    if (timer !== null) clearTimeout(timer)
    const end = new Map<string, Point>()
    for (const id of start.keys()) {
      const node = graph.getNode(id)
      if (node) end.set(id, { x: node.x, y: node.y })
    }
    const moved = [...end].some(([id, point]) => {
      const from = start.get(id)
      return from?.x !== point.x || from?.y !== point.y
    })
    if (!moved) return
    const write = (positions: Map<string, Point>) => () => {
      for (const [id, point] of positions) graph.updateNode(id, point)
      for (const id of positions.keys()) ctx.layoutNodeIn(graph, id)
    }
    // The burst is the user's, whoever's record closes it.
    ctx.undo.push({ label: 'Nudge', forward: write(end), inverse: write(start) }, 'user')
  }

  const offPending = ctx.undo.addPendingEdit(flushNudge)

  return {
    nudgeSelected(dx, dy) {
      if (!Number.isFinite(dx) || !Number.isFinite(dy)) return
      const graph = ctx.graph
      const nodes = [...ctx.state.selectedIds].map((id) => graph.getNode(id)).filter((node): node is SceneNode => node !== undefined && !node.locked)
      if (nodes.length === 0) return
      assertNodesEditable(graph, nodes.map((node) => node.id))
      if (burst && burst.graph !== graph) flushNudge()
      burst ??= { graph, start: new Map(), timer: null }
      // A node that joins the selection during a burst is remembered when it first moves, so its
      // presses are taken back with the others.
      for (const node of nodes) if (!burst.start.has(node.id)) burst.start.set(node.id, { x: node.x, y: node.y })
      for (const node of nodes) {
        graph.updateNode(node.id, { x: node.x + dx, y: node.y + dy })
        ctx.layoutNodeIn(graph, node.id)
      }
      if (burst.timer !== null) clearTimeout(burst.timer)
      burst.timer = setTimeout(flushNudge, NUDGE_BURST_MS)
      ctx.requestRender()
    },
    flushNudge,
    dispose() {
      flushNudge()
      offPending()
    },
  }
}
