// `ref` nodes as instances: the component they use, its children copied in, and the overrides of
// their `descendants`.
import { DEFAULT_INPUT_LIMITS, isRecord } from '../../model/graph/copying/outside-values'
import { sanitizeNodeFields } from '../../model/graph/copying/outside-input'
import { cloneEffects, cloneFills, cloneStrokes } from '../../model/graph/copying/clone-values'
import { markOverriddenFields, populateInstanceChildren } from '../../model/graph/components/instances'
import { copyDict } from '../../model/graph/nodes/dict'
import type { LayoutSizing, NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { readPenNode, readSize, type PenReadContext } from './pen-node'
import { readFills, readPaintFields } from './pen-paints'
import { entriesOf, finiteNumber, text, type PenRecord } from './pen-values'

/** Instances copied from instances fill in over several passes; the bound keeps a looping file finite. */
const MAX_POPULATE_PASSES = 32
const NAME_MATCH_DEPTH = 3

function axisSizings(node: SceneNode): { width: LayoutSizing; height: LayoutSizing } {
  return node.layoutMode === 'VERTICAL'
    ? { width: node.counterAxisSizing, height: node.primaryAxisSizing }
    : { width: node.primaryAxisSizing, height: node.counterAxisSizing }
}

/** The component's layout for a ref without one; the axes the ref sizes keep the ref's sizing. */
function inheritedLayout(ref: PenRecord, instance: SceneNode, component: SceneNode): NodeChanges {
  const own = axisSizings(instance)
  const inherited = axisSizings(component)
  const width = ref.width !== undefined ? own.width : inherited.width
  const height = ref.height !== undefined ? own.height : inherited.height
  const [primary, counter] = component.layoutMode === 'VERTICAL' ? [height, width] : [width, height]
  return {
    layoutMode: component.layoutMode,
    primaryAxisAlign: component.primaryAxisAlign,
    counterAxisAlign: component.counterAxisAlign,
    primaryAxisSizing: primary,
    counterAxisSizing: counter,
    ...(ref.gap === undefined ? { itemSpacing: component.itemSpacing } : {}),
    ...(ref.padding === undefined
      ? { paddingTop: component.paddingTop, paddingRight: component.paddingRight, paddingBottom: component.paddingBottom, paddingLeft: component.paddingLeft }
      : {}),
    ...(ref.clip === undefined ? { clipsContent: component.clipsContent } : {}),
  }
}

/** Points every ref at its component and takes the component's size, layout and paints where the ref gives none. */
export function linkInstances(ctx: PenReadContext): void {
  const { graph } = ctx
  for (const { nodeId, record } of ctx.refs) {
    const definition = typeof record.ref === 'string' ? ctx.reusable.get(record.ref) : undefined
    const instance = graph.getNode(nodeId)
    const component = definition && graph.getNode(definition.nodeId)
    if (!instance || !definition || !component) continue
    const changes: NodeChanges = { componentId: component.id }
    if (record.width === undefined) changes.width = component.width
    if (record.height === undefined) changes.height = component.height
    if (record.layout === undefined) Object.assign(changes, inheritedLayout(record, instance, component))
    const inherited = Object.fromEntries(['fill', 'stroke', 'effect', 'cornerRadius'].filter((key) => record[key] === undefined).map((key) => [key, definition.record[key]]))
    const paints = readPaintFields(inherited, ctx.variables)
    changes.boundVariables = Object.assign(copyDict<string>(instance.boundVariables), paints.bindings)
    graph.updateNode(nodeId, { ...changes, ...paints.fields })
  }
}

/** Copies each component's children into its instances that have none yet. */
export function populateInstances(graph: SceneGraph): void {
  for (let pass = 0, changed = true; changed && pass < MAX_POPULATE_PASSES; pass++) {
    changed = false
    for (const node of [...graph.nodes.values()]) {
      if (graph.nodes.size >= DEFAULT_INPUT_LIMITS.maxNodes) return
      if (node.type !== 'INSTANCE' || !node.componentId || node.childIds.length > 0) continue
      if ((graph.getNode(node.componentId)?.childIds.length ?? 0) === 0) continue
      populateInstanceChildren(graph, node.id, node.componentId)
      changed ||= node.childIds.length > 0
    }
  }
}

/** The descendant a `descendants` key names: the copy of that component node, else the one node near the top with its name and type. */
function overrideTarget(ctx: PenReadContext, instanceId: string, key: string): SceneNode | undefined {
  const keyNode = ctx.graph.getNode(ctx.ids.nodeOf(key) ?? '')
  if (!keyNode) return undefined
  const descendants = ctx.graph.flattenTree(instanceId)
  const copy = descendants.find(({ node }) => node.componentId === keyNode.id)
  if (copy) return copy.node
  const named = descendants.filter(({ node, depth }) => depth < NAME_MATCH_DEPTH && node.name === keyNode.name && node.type === keyNode.type)
  return named.length === 1 ? named[0]?.node : undefined
}

function applyOverride(ctx: PenReadContext, target: SceneNode, override: PenRecord): void {
  const { graph, variables } = ctx
  if (Array.isArray(override.children)) {
    for (const childId of [...target.childIds]) graph.deleteNode(childId)
    for (const child of override.children) readPenNode(ctx, child, target.id)
  }
  const changes: NodeChanges = {}
  if (override.fill !== undefined) {
    const bindings = copyDict<string>(target.boundVariables)
    for (const key of Object.keys(bindings)) if (key.startsWith('fills/')) delete bindings[key]
    changes.fills = readFills(override.fill, variables, bindings)
    changes.boundVariables = bindings
  }
  const content = text(override.content)
  if (content !== undefined) changes.text = content
  for (const key of ['x', 'y', 'rotation'] as const) {
    const value = finiteNumber(override[key])
    if (value !== undefined) changes[key] = value
  }
  if (override.enabled !== undefined) changes.visible = override.enabled !== false
  for (const key of ['width', 'height'] as const) {
    const size = readSize(override[key], variables)
    if (size.value !== undefined) changes[key] = size.value
  }
  const name = text(override.name)
  if (name !== undefined) changes.name = name
  const clean = sanitizeNodeFields(changes)
  graph.updateNode(target.id, clean)
  markOverriddenFields(graph, target.id, Object.keys(clean))
}

/** Applies each ref's `descendants`; an override that finds no target but has a type and an id is a new child. */
export function applyDescendantOverrides(ctx: PenReadContext): void {
  for (const { nodeId, record } of ctx.refs) {
    if (!ctx.graph.getNode(nodeId)) continue
    for (const [key, override] of entriesOf(record.descendants)) {
      if (!isRecord(override)) continue
      const target = overrideTarget(ctx, nodeId, key)
      if (target) applyOverride(ctx, target, override)
      else if (override.type !== undefined && override.id !== undefined) readPenNode(ctx, override, nodeId)
    }
  }
  populateInstances(ctx.graph)
}

/**
 * Instances left at the default size take a wider component's; a component's grow and
 * self-alignment carry over; every instance gets paints of its own.
 */
export function fixUpInstances(graph: SceneGraph): void {
  for (const node of graph.nodes.values()) {
    const component = node.type === 'INSTANCE' && node.componentId ? graph.getNode(node.componentId) : undefined
    if (!component) continue
    const changes: NodeChanges = { fills: cloneFills(node.fills), strokes: cloneStrokes(node.strokes), effects: cloneEffects(node.effects) }
    if (node.width <= 100 && component.width > 100) changes.width = component.width
    if (node.height <= 100 && component.height > 100) changes.height = component.height
    if (component.layoutGrow > 0) changes.layoutGrow = component.layoutGrow
    if (component.layoutAlignSelf !== 'AUTO') changes.layoutAlignSelf = component.layoutAlignSelf
    graph.updateNode(node.id, changes)
  }
}
