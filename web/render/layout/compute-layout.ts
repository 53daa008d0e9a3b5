// Lays out auto-layout and grid frames and writes the computed positions and sizes back into the scene graph.
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { layoutDirectionOf } from '../fonts/text-operations'
import { layOutFlexFrame } from './flex-tree'
import { layOutGridFrame } from './grid-layout'
import { correctInstanceTexts } from './instance-text-correction'
import type { LayoutBox } from './layout-box'
import { layoutOrder } from './layout-order'
import { derivedPosition, derivedSize, isImported, mainAxis, other, sizingOn, stretches, TOLERANCE, type Axis } from './layout-fields'
import { getTextMeasurer } from './text-measurer-slot'

type Direction = 'LTR' | 'RTL'

/** Frames laid out on their own with their HUG sizings read as FIXED (containers placed by a grid). */
interface FrameOptions {
  hugAsFixed?: boolean
}

export function resolvedDirection(graph: SceneGraph, node: SceneNode): Direction {
  const seen = new Set<string>()
  let current: SceneNode | undefined = node
  while (current && !seen.has(current.id)) {
    seen.add(current.id)
    const own = layoutDirectionOf(current, 'AUTO')
    if (own === 'RTL' || own === 'LTR') return own
    current = current.parentId ? graph.getNode(current.parentId) : undefined
  }
  return 'LTR'
}

/** Writes only the fields whose values differ, so an unchanged layout emits no events. */
function write(graph: SceneGraph, node: SceneNode, changes: NodeChanges): void {
  const record = node as unknown as Record<string, unknown>
  const given = changes as Record<string, unknown>
  let changed: Record<string, unknown> | undefined
  for (const key in given) {
    const value = given[key]
    if (Number.isFinite(value) && record[key] !== value) (changed ??= {})[key] = value
  }
  if (changed) graph.updateNode(node.id, changed as NodeChanges)
}

function withFixedSizing(node: SceneNode): SceneNode {
  return {
    ...node,
    primaryAxisSizing: node.primaryAxisSizing === 'HUG' ? 'FIXED' : node.primaryAxisSizing,
    counterAxisSizing: node.counterAxisSizing === 'HUG' ? 'FIXED' : node.counterAxisSizing,
  }
}

function ownSize(graph: SceneGraph, frame: SceneNode, box: LayoutBox): NodeChanges {
  if (frame.layoutMode === 'GRID') return frame.gridTemplateRows.length === 0 ? { height: box.height } : {}
  const changes: NodeChanges = {}
  const main = mainAxis(frame)
  for (const axis of [main, other(main)] as Axis[]) {
    if (sizingOn(frame, axis) !== 'HUG') continue
    if (axis !== main && keepsImportedCrossSize(graph, frame, axis)) continue
    changes[axis] = derivedSize(frame, axis) ?? box[axis]
  }
  return changes
}

/** An imported hug frame whose STRETCH child has a derived size across it keeps its size on that axis. */
function keepsImportedCrossSize(graph: SceneGraph, frame: SceneNode, axis: Axis): boolean {
  if (!isImported(frame)) return false
  return graph.getChildren(frame.id).some((child) => stretches(child, frame) && derivedSize(child, axis) !== undefined)
}

const ROTATED = 0.001

function childChanges(frame: SceneNode, child: SceneNode, box: LayoutBox): NodeChanges {
  const imported = isImported(child)
  const keepsBox = imported && isImported(frame) && (child.type === 'FRAME' || child.type === 'LINE')
  const changes: NodeChanges = {}
  if (!keepsBox && !(imported && Math.abs(child.rotation) > ROTATED)) {
    changes.x = child.type === 'INSTANCE' ? box.x : (derivedPosition(child, 'x') ?? box.x)
    changes.y = child.type === 'INSTANCE' ? box.y : (derivedPosition(child, 'y') ?? box.y)
  }
  if (keepsBox) return changes
  if (imported && child.type === 'TEXT') {
    const resized = (['width', 'height'] as const).some((axis) => {
      const derived = derivedSize(child, axis)
      return derived !== undefined && Math.abs(derived - child[axis]) > TOLERANCE
    })
    if (!resized) {
      if (box.width > 0) changes.width = box.width
      if (box.height > 0) changes.height = box.height
    }
    return changes
  }
  changes.width = derivedSize(child, 'width') ?? box.width
  changes.height = derivedSize(child, 'height') ?? box.height
  return changes
}

function applyResults(graph: SceneGraph, frame: SceneNode, box: LayoutBox): void {
  write(graph, frame, ownSize(graph, frame, box))
  for (const childBox of box.children) {
    const child = graph.getNode(childBox.id)
    if (!child || !child.visible || child.layoutPositioning === 'ABSOLUTE') continue
    write(graph, child, childChanges(frame, child, childBox))
    if (child.type === 'INSTANCE' && isImported(child)) continue
    const updated = graph.getNode(child.id) ?? child
    if (childBox.keepsDerivedHug || child.layoutMode === 'GRID') layOutFrame(graph, updated, {})
    else if (frame.layoutMode === 'GRID' && child.layoutMode !== 'NONE') layOutFrame(graph, updated, { hugAsFixed: true })
    else if (child.layoutMode !== 'NONE') applyResults(graph, updated, childBox)
  }
}

/** Frames being laid out right now: a damaged tree that contains a frame inside itself must not loop. */
const active = new Set<string>()

function layOutFrame(graph: SceneGraph, stored: SceneNode, options: FrameOptions): void {
  if (stored.layoutMode === 'NONE' || active.has(stored.id)) return
  active.add(stored.id)
  try {
    const frame = options.hugAsFixed ? withFixedSizing(stored) : stored
    const direction = resolvedDirection(graph, stored)
    const box = frame.layoutMode === 'GRID' ? layOutGridFrame(graph, frame, direction) : layOutFlexFrame({ graph, measurer: getTextMeasurer() }, frame, direction)
    applyResults(graph, frame, box)
  } finally {
    active.delete(stored.id)
  }
}

/** Lays out one auto-layout or grid frame and its nested frames. Missing nodes and NONE frames are left alone. */
export function computeNodeLayout(graph: SceneGraph, frameId: string): void {
  const frame = graph.getNode(frameId)
  if (!frame || frame.layoutMode === 'NONE') return
  graph.withLayoutMutations(() => layOutFrame(graph, frame, {}))
}

function* layOutSubtree(graph: SceneGraph, rootId: string): Generator<void, void, void> {
  const measured = getTextMeasurer() !== undefined
  // A root that is not laid out places none of its children, so each child's subtree is ordered on its
  // own: on a large page the first step then stays short.
  const root = graph.getNode(rootId)
  const parts = root?.layoutMode === 'NONE' ? [...root.childIds] : [rootId]
  for (const part of parts) {
    for (const id of layoutOrder(graph, part, measured)) {
      computeNodeLayout(graph, id)
      yield
    }
  }
}

/**
 * Laying out every frame under the root as steps of one frame each, so that a large page can be laid out in
 * slices between other tasks of the page.
 */
export function* layoutSteps(graph: SceneGraph, rootId: string = graph.rootId): Generator<void, void, void> {
  yield* layOutSubtree(graph, rootId)
  const measurer = getTextMeasurer()
  if (measurer && graph.withLayoutMutations(() => correctInstanceTexts(graph, rootId, measurer))) yield* layOutSubtree(graph, rootId)
}

/** Lays out every auto-layout and grid frame under the root, children before parents. */
export function computeAllLayouts(graph: SceneGraph, rootId: string = graph.rootId): void {
  const steps = layoutSteps(graph, rootId)
  while (!steps.next().done);
}
