// The single history step a finished drag records. The nodes already hold their final values: a commit
// only pushes the entry, except when it is refused, when it first puts the nodes back where they started.
import { assertNodesEditable } from '../../graph/components/library-guard'
import { restoreSubtree, snapshotSubtree } from '../../graph/copying/subtree-snapshot'
import { GEOMETRY_FIELDS, geometrySnapshot, type GeometrySnapshot } from '../../graph/geometry/geometry-snapshot'
import type { Point } from '../../graph/nodes/basic-types'
import type { NodeChanges } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'
import { pickOwnFields } from '../utilities/pick-own-fields'

type CommitContext = Pick<EditorContext, 'graph' | 'undo' | 'state' | 'runLayoutForNode' | 'requestRender' | 'setSelectedIds'>

export interface PlacedPosition extends Point {
  parentId: string
  /** The place among the parent's children; without it a node that changes parent goes on top. */
  index?: number
}

const BOX_KEYS = ['x', 'y', 'width', 'height'] as const
const SHAPE_KEYS = GEOMETRY_FIELDS.filter((key) => !(BOX_KEYS as readonly string[]).includes(key))

export function createGestureCommits(ctx: CommitContext) {
  /** Checks the nodes may change; when not, the live values are undone before the refusal propagates. */
  function guard(graph: SceneGraph, ids: Iterable<string>, restore: () => void): void {
    try {
      assertNodesEditable(graph, ids)
    } catch (error) {
      restore()
      ctx.requestRender()
      throw error
    }
  }

  const writePositions = (graph: SceneGraph, positions: ReadonlyMap<string, Point>) => () => {
    for (const [id, { x, y }] of positions) {
      if (!graph.getNode(id)) continue
      graph.updateNode(id, { x, y })
      ctx.runLayoutForNode(id)
    }
  }

  const writePlaced = (graph: SceneGraph, positions: ReadonlyMap<string, PlacedPosition>) => () => {
    const placed = [...positions].filter(([id]) => graph.getNode(id))
    for (const [id, { x, y, parentId }] of placed) {
      graph.reparentNode(id, parentId)
      graph.updateNode(id, { x, y })
    }
    // Lowest place first, so that each index counts the nodes already put back below it.
    const indexed = placed.filter(([, position]) => position.index !== undefined && position.index >= 0).sort(([, a], [, b]) => a.index! - b.index!)
    for (const [id, { parentId, index }] of indexed) {
      if (graph.getNode(parentId)?.childIds.indexOf(id) !== index) graph.reorderChild(id, parentId, index!)
    }
    for (const [id] of placed) ctx.runLayoutForNode(id)
  }

  /** Geometry writes of undo and redo are no edits of the file's own values. */
  const writeGeometry = (graph: SceneGraph, id: string, box: NodeChanges, descendants?: ReadonlyMap<string, NodeChanges>) => () => {
    if (!graph.getNode(id)) return
    graph.preserveSourceMetadataDuring(() => {
      graph.updateNode(id, box)
      for (const [childId, values] of descendants ?? []) if (graph.getNode(childId)) graph.updateNode(childId, values)
    })
    ctx.runLayoutForNode(id)
  }

  function push(label: string, forward: () => void, inverse: () => void): void {
    ctx.undo.push({ label, forward, inverse })
    ctx.requestRender()
  }

  return {
    commitMove(starting: ReadonlyMap<string, Point>): void {
      const graph = ctx.graph
      const before = new Map([...starting].map(([id, { x, y }]) => [id, { x, y }]))
      guard(graph, before.keys(), writePositions(graph, before))
      const after = new Map<string, Point>()
      for (const id of before.keys()) {
        const node = graph.getNode(id)
        if (node) after.set(id, { x: node.x, y: node.y })
      }
      push('Move', writePositions(graph, after), writePositions(graph, before))
    },

    commitMoveWithReparent(starting: ReadonlyMap<string, PlacedPosition>): void {
      const graph = ctx.graph
      const before = new Map([...starting].map(([id, position]) => [id, { ...position }]))
      const parents = [...before.values()].map((position) => position.parentId)
      const currentParents = [...before.keys()].map((id) => graph.getNode(id)?.parentId)
      guard(graph, [...before.keys(), ...parents, ...currentParents].filter((id): id is string => !!id), writePlaced(graph, before))
      const after = new Map<string, PlacedPosition>()
      for (const id of before.keys()) {
        const node = graph.getNode(id)
        if (!node) continue
        const parentId = node.parentId ?? ctx.state.currentPageId
        const index = graph.getNode(parentId)?.childIds.indexOf(id)
        after.set(id, { x: node.x, y: node.y, parentId, ...(index !== undefined && index >= 0 ? { index } : {}) })
      }
      push('Move', writePlaced(graph, after), writePlaced(graph, before))
    },

    /**
     * Records the whole geometry when the starting values carry any of it, else the box alone; and every
     * other field given a starting value (an auto-layout frame's sizing that the resize made fixed).
     */
    commitResize(id: string, starting: Partial<GeometrySnapshot> & NodeChanges): void {
      const graph = ctx.graph
      const node = graph.getNode(id)
      if (!node) return
      const before = { ...starting } as NodeChanges
      guard(graph, [id], writeGeometry(graph, id, before))
      const whole = SHAPE_KEYS.some((key) => key in starting)
      const after = { ...pickOwnFields(node, Object.keys(starting)), ...(whole ? geometrySnapshot(node) : pickOwnFields(node, BOX_KEYS)) } as NodeChanges
      push('Resize', writeGeometry(graph, id, after), writeGeometry(graph, id, before))
    },

    /** The box, every descendant's geometry, and any other field of the node given a starting value. */
    commitGroupResize(id: string, startingBox: Pick<GeometrySnapshot, 'x' | 'y' | 'width' | 'height'> & NodeChanges, starting: ReadonlyMap<string, GeometrySnapshot>): void {
      const graph = ctx.graph
      const node = graph.getNode(id)
      if (!node) return
      const beforeBox = { ...startingBox }
      const before = new Map(starting) as Map<string, NodeChanges>
      guard(graph, [id, ...before.keys()], writeGeometry(graph, id, beforeBox, before))
      const afterBox = pickOwnFields(node, [...BOX_KEYS, ...Object.keys(startingBox)]) as NodeChanges
      const after = new Map<string, NodeChanges>()
      for (const childId of before.keys()) {
        const child = graph.getNode(childId)
        if (child) after.set(childId, geometrySnapshot(child))
      }
      push('Resize', writeGeometry(graph, id, afterBox, after), writeGeometry(graph, id, beforeBox, before))
    },

    /** The copies a duplicate-drag made already exist; the step removes them and brings them back. */
    commitDuplicateMove(ids: readonly string[], previousSelection: readonly string[]): void {
      const graph = ctx.graph
      const copies = ids.map((id) => snapshotSubtree(graph, id)).filter((copy) => copy.length > 0)
      if (copies.length === 0) return
      const copyIds = copies.map((copy) => copy[0]!.id)
      const previous = [...previousSelection]
      push(
        'Duplicate',
        () => {
          for (const copy of copies) {
            const top = copy[0]!
            if (graph.getNode(top.id)) continue
            restoreSubtree(graph, top.parentId === null ? [{ ...top, parentId: ctx.state.currentPageId }, ...copy.slice(1)] : copy, Number.MAX_SAFE_INTEGER)
            ctx.runLayoutForNode(top.id)
          }
          ctx.setSelectedIds(new Set(copyIds))
        },
        () => {
          for (const id of [...copyIds].reverse()) graph.deleteNode(id)
          ctx.setSelectedIds(new Set(previous.filter((id) => graph.getNode(id))))
        },
      )
    },

    commitRotation(id: string, startingRotation: number): void {
      const graph = ctx.graph
      const node = graph.getNode(id)
      if (!node) return
      const write = (rotation: number) => () => {
        if (!graph.getNode(id)) return
        graph.updateNode(id, { rotation })
        ctx.runLayoutForNode(id)
      }
      guard(graph, [id], write(startingRotation))
      push('Rotate', write(node.rotation), write(startingRotation))
    },
  }
}

export type GestureCommits = ReturnType<typeof createGestureCommits>
