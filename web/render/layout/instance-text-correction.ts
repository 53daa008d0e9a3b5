// Instance texts copied from imported components keep the width the file's authoring tool measured with its own
// fonts. Where our fonts measure the same text narrower, the text and the hug frames around it shrink to match.
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { subtreeNodes } from '../../model/graph/tree/subtree-nodes'
import type { TextMeasurer } from '../../model/editor/services/text-measurer'
import { derivedSize, isFlowChild, isImported, mainGap, sizingOn, stretches, TOLERANCE, type Axis } from './layout-fields'

const MIN_SHRINK = 1.5
const MAX_HEIGHT_TEXT_SHRINK = 8
const MAX_LINKS = 20

type Size = { width: number; height: number }

function sourceChain(graph: SceneGraph, node: SceneNode): SceneNode[] {
  const chain: SceneNode[] = []
  const seen = new Set<string>([node.id])
  let link = node.componentId
  while (link && chain.length < MAX_LINKS && !seen.has(link)) {
    seen.add(link)
    const source = graph.getNode(link)
    if (!source) break
    chain.push(source)
    if (isImported(source)) break
    link = source.componentId
  }
  return chain
}

function isCandidate(graph: SceneGraph, node: SceneNode): boolean {
  if (node.type !== 'TEXT' || isImported(node) || !node.componentId) return false
  const keepsDerivedSize = (['width', 'height'] as const).every((axis) => {
    const derived = derivedSize(node, axis)
    return derived !== undefined && Math.abs(derived - node[axis]) <= TOLERANCE
  })
  if (!keepsDerivedSize) return false
  const chain = sourceChain(graph, node)
  const source = chain.at(-1)
  if (!source || !isImported(source)) return false
  if (node.textAutoResize === 'WIDTH_AND_HEIGHT') return !chain.some((link) => link.textAutoResize === 'HEIGHT')
  if (node.textAutoResize !== 'HEIGHT' || node.text !== source.text) return false
  const parent = node.parentId ? graph.getNode(node.parentId) : undefined
  return !!parent && stretches(node, parent) && sizingOn(parent, 'width') === 'HUG'
}

function depthOf(graph: SceneGraph, node: SceneNode): number {
  let depth = 0
  for (let parent = node.parentId; parent && depth < 10_000; parent = graph.getNode(parent)?.parentId ?? null) depth++
  return depth
}

function withDerived(node: SceneNode, axis: Axis, size: number): NodeChanges {
  const changes: NodeChanges = { [axis]: size }
  if (derivedSize(node, axis) !== undefined) changes.derivedLayout = { ...node.derivedLayout!, [axis]: size }
  return changes
}

function contentSize(frame: SceneNode, children: SceneNode[], sizeOf: (node: SceneNode) => Size): Size | undefined {
  const flow = children.filter(isFlowChild)
  if (flow.length === 0) return undefined
  const gaps = mainGap(frame) * (flow.length - 1)
  const sizes = flow.map(sizeOf)
  const sum = (axis: Axis) => sizes.reduce((total, size) => total + size[axis], 0)
  const most = (axis: Axis) => sizes.reduce((max, size) => Math.max(max, size[axis]), 0)
  const horizontal = frame.layoutMode === 'HORIZONTAL'
  return {
    width: frame.paddingLeft + frame.paddingRight + (horizontal ? sum('width') + gaps : most('width')),
    height: frame.paddingTop + frame.paddingBottom + (horizontal ? most('height') : sum('height') + gaps),
  }
}

function followsContent(frame: SceneNode, axis: Axis): boolean {
  return sizingOn(frame, axis) === 'HUG' || (isImported(frame) && derivedSize(frame, axis) === undefined)
}

/** Shrinks candidate texts to their measured width and lets hug frames follow; answers whether any text changed. */
export function correctInstanceTexts(graph: SceneGraph, rootId: string, measurer: TextMeasurer): boolean {
  const before = new Map<string, Size>()
  const root = graph.getNode(rootId)
  const texts = subtreeNodes(graph, root?.childIds ?? [], new Set([rootId])).filter((node) => isCandidate(graph, node))
  for (const text of texts) {
    let measured: Size | undefined
    try {
      measured = measurer(text, undefined)
    } catch {
      measured = undefined
    }
    if (!measured || !(measured.width > 0)) continue
    const shrink = text.width - measured.width
    if (shrink < MIN_SHRINK || (text.textAutoResize === 'HEIGHT' && shrink > MAX_HEIGHT_TEXT_SHRINK)) continue
    before.set(text.id, { width: text.width, height: text.height })
    graph.updateNode(text.id, withDerived(text, 'width', measured.width))
  }
  if (before.size === 0) return false

  const frames = new Map<string, SceneNode>()
  for (const id of before.keys()) {
    for (let parent = graph.getNode(id)?.parentId; parent; parent = graph.getNode(parent)?.parentId ?? null) {
      const node = graph.getNode(parent)
      if (!node || frames.has(parent)) break
      frames.set(parent, node)
    }
  }
  const bottomUp = [...frames.values()].sort((a, b) => depthOf(graph, b) - depthOf(graph, a))
  for (const stale of bottomUp) {
    const frame = graph.getNode(stale.id)
    if (!frame || (frame.layoutMode !== 'HORIZONTAL' && frame.layoutMode !== 'VERTICAL')) continue
    const children = graph.getChildren(frame.id)
    if (!children.some((child) => before.has(child.id))) continue
    const widthChildren =
      frame.layoutMode === 'VERTICAL' && sizingOn(frame, 'width') === 'HUG' ? children.filter((child) => before.has(child.id) && !stretches(child, frame)) : children
    const old = (node: SceneNode) => before.get(node.id) ?? node
    const oldContent = { width: contentSize(frame, widthChildren, old)?.width, height: contentSize(frame, children, old)?.height }
    const newContent = { width: contentSize(frame, widthChildren, (node) => node)?.width, height: contentSize(frame, children, (node) => node)?.height }
    const oldInnerWidth = frame.width - frame.paddingLeft - frame.paddingRight
    let changes: NodeChanges = {}
    for (const axis of ['width', 'height'] as const) {
      const was = oldContent[axis]
      const now = newContent[axis]
      if (was === undefined || now === undefined || !followsContent(frame, axis)) continue
      if (Math.abs(frame[axis] - was) > TOLERANCE || Math.abs(now - was) <= TOLERANCE) continue
      changes = { ...changes, ...withDerived({ ...frame, ...changes }, axis, now) }
    }
    if (Object.keys(changes).length === 0) continue
    before.set(frame.id, { width: frame.width, height: frame.height })
    graph.updateNode(frame.id, changes)
    if (changes.width === undefined) continue
    const innerWidth = changes.width - frame.paddingLeft - frame.paddingRight
    for (const child of children) {
      if (before.has(child.id) || !stretches(child, frame) || Math.abs(child.width - oldInnerWidth) > TOLERANCE) continue
      before.set(child.id, { width: child.width, height: child.height })
      graph.updateNode(child.id, withDerived(child, 'width', innerWidth))
    }
  }
  return true
}
