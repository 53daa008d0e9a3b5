// Before-and-after values of several nodes, written back verbatim by an arrangement's undo step.
import type { NodeChanges } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { StructureContext } from './structure-rules'

export type FieldSnapshot = Map<string, NodeChanges>

export function takeFields<K extends keyof NodeChanges>(graph: SceneGraph, ids: readonly string[], keys: readonly K[]): FieldSnapshot {
  const snapshot: FieldSnapshot = new Map()
  for (const id of ids) {
    const node = graph.getNode(id)
    if (!node) continue
    const values: NodeChanges = {}
    for (const key of keys) values[key] = node[key as keyof typeof node] as NodeChanges[K]
    snapshot.set(id, values)
  }
  return snapshot
}

function sameSnapshots(a: FieldSnapshot, b: FieldSnapshot): boolean {
  return [...a].every(([id, values]) => Object.entries(values).every(([key, value]) => (b.get(id) as Record<string, unknown> | undefined)?.[key] === value))
}

/**
 * Records one step between two snapshots taken around a change already made; nothing when nothing
 * changed. With `layout`, every write is followed by a layout pass for its node.
 */
export function recordSnapshots(ctx: StructureContext, graph: SceneGraph, label: string, before: FieldSnapshot, after: FieldSnapshot, layout: boolean): void {
  if (sameSnapshots(before, after)) return
  const write = (snapshot: FieldSnapshot) => () => {
    for (const [id, values] of snapshot) {
      graph.updateNode(id, values)
      if (layout) ctx.layoutNodeIn(graph, id)
    }
    ctx.requestRender()
  }
  ctx.undo.push({ label, forward: write(after), inverse: write(before) })
}
