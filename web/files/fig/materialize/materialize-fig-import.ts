import type { NodeChanges, SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { NodeChange } from '../kiwi-records'
import { assetReferenceMap } from '../import/asset-refs'
import { guidText, list, num, rec, type Rec } from '../import/kiwi-values'
import { propertyAssignmentsOf } from '../import/component-fields'
import { applySharedStyles } from '../import/shared-styles'
import { nodeFieldsOf } from '../import/node-fields'
import { placementOf } from '../import/placement'
import { copyDict } from '../../../model/graph/nodes/dict'
import { instanceSyncedFields } from '../../../model/graph/components/synced-fields'
import { markOverriddenFields, populateInstanceChildren } from '../../../model/graph/components/instances'
import { hasOverride, setOverride } from '../../../model/graph/components/instance-overrides'
import { overrideChanges } from './override-fields'
import { nodeIdForGuid, overrideKeyMap, resolveOverridePath, type PathContext } from './override-paths'
import { resizeInstanceChildren } from './instance-resize'
import type { ColorVariableResolver } from '../import/paints'
import { FIG_DECODE_LIMITS, tooDeepError, tooManyError } from '../read-limits'

interface Run extends PathContext {
  blobs: Uint8Array[]
  resolveColor?: ColorVariableResolver
  refs: Map<string, string>
  nodeIdToGuid: Map<string, string>
  /** Instances being filled, to stop components that contain themselves. */
  filling: Set<string>
  /** Sources whose instances are all filled, with the number of nodes below them. */
  prepared: Map<string, number>
}

/** An instance keeps its own size, and the bindings of its size, when it is swapped. */
const KEPT_ON_SWAP = new Set<string>(['width', 'height'])

function changeOf(run: Run, nodeId: string): NodeChange | undefined {
  const guid = run.nodeIdToGuid.get(nodeId)
  return guid ? run.changeMap.get(guid) : undefined
}

function descendants(graph: SceneGraph, id: string): string[] {
  const out: string[] = []
  const stack = [...(graph.getNode(id)?.childIds ?? [])]
  while (stack.length > 0) {
    const next = stack.pop()!
    out.push(next)
    stack.push(...(graph.getNode(next)?.childIds ?? []))
  }
  return out
}

/** Whether a fill under way writes into the source's subtree, or into a subtree that holds it. */
function touchedByFilling(run: Run, sourceId: string): boolean {
  for (const id of run.filling) if (run.graph.isDescendant(sourceId, id) || run.graph.isDescendant(id, sourceId)) return true
  return false
}

/**
 * Makes sure every instance inside a component subtree has its content before it is copied; the
 * number of nodes below the source. A fill writes only into the instance it fills, so a source
 * prepared apart from every fill under way stays as it is for the rest of the run: the many
 * instances of one component walk its subtree once.
 */
function prepareSource(run: Run, sourceId: string): number {
  const known = run.prepared.get(sourceId)
  if (known !== undefined) return known
  const source = run.graph.getNode(sourceId)
  if (source?.type === 'INSTANCE') fillInstance(run, sourceId)
  for (const id of descendants(run.graph, sourceId)) {
    if (run.graph.getNode(id)?.type === 'INSTANCE') fillInstance(run, id)
  }
  const size = descendants(run.graph, sourceId).length
  if (!touchedByFilling(run, sourceId)) run.prepared.set(sourceId, size)
  return size
}

function displayName(graph: SceneGraph, component: SceneNode): string {
  const parent = component.parentId ? graph.getNode(component.parentId) : undefined
  return parent?.type === 'COMPONENT_SET' ? parent.name : component.name
}

/**
 * Records in the owning instance that a copy inside it was swapped: the node the copy mirrors stays
 * known, so that later synchronisation and property targets still pair it with its source.
 */
function recordSwap(run: Run, ownerId: string, copyId: string, sourceId: string | null, componentId: string) {
  const owner = run.graph.getNode(ownerId)
  if (owner?.type !== 'INSTANCE' || ownerId === copyId) return
  const record = owner.instanceOverrides
  if (sourceId !== null && !hasOverride(record, ownerId, copyId, 'sourceComponentId')) {
    setOverride(record, ownerId, copyId, 'sourceComponentId', sourceId)
  }
  setOverride(record, ownerId, copyId, 'componentId', componentId)
}

function swapInstance(run: Run, instanceId: string, componentId: string, ownerId: string) {
  const { graph } = run
  const instance = graph.getNode(instanceId)
  const next = graph.getNode(componentId)
  if (!instance || !next || instance.componentId === componentId || componentId === instanceId) return
  if (graph.isDescendant(componentId, instanceId)) return
  prepareSource(run, componentId)
  recordSwap(run, ownerId, instanceId, instance.componentId, componentId)
  const previous = instance.componentId ? graph.getNode(instance.componentId) : undefined
  for (const childId of [...instance.childIds]) graph.deleteNode(childId)
  const fields: Record<string, unknown> = { componentId }
  for (const field of instanceSyncedFields) if (!KEPT_ON_SWAP.has(field)) fields[field] = next[field]
  const bindings = copyDict<string>(next.boundVariables)
  for (const key of ['width', 'height']) {
    if (Object.hasOwn(instance.boundVariables, key)) bindings[key] = instance.boundVariables[key]!
    else delete bindings[key]
  }
  fields.boundVariables = bindings
  if (previous && (instance.name === displayName(graph, previous) || instance.name === previous.name)) {
    fields.name = displayName(graph, next)
  }
  graph.updateNode(instanceId, fields as NodeChanges)
  populateInstanceChildren(graph, instanceId, componentId, 'fig-import')
}

function applyAssignments(run: Run, rootId: string, assignments: Record<string, string>, ownerId = rootId) {
  const { graph } = run
  if (Object.keys(assignments).length === 0) return
  for (const id of descendants(graph, rootId)) {
    const node = graph.getNode(id)
    if (!node) continue
    for (const reference of node.componentPropertyReferences) {
      if (!Object.hasOwn(assignments, reference.propertyId)) continue
      const value = assignments[reference.propertyId]!
      if (reference.field === 'VISIBLE') graph.updateNode(id, { visible: value === 'true' })
      else if (reference.field === 'TEXT' && node.type === 'TEXT' && node.text !== value) {
        graph.updateNode(id, { text: value, styleRuns: [], derivedTextGlyphs: null })
      } else if (reference.field === 'INSTANCE_SWAP' && node.type === 'INSTANCE') {
        const target = graph.getNode(value) ? value : nodeIdForGuid(run, value)
        if (target) swapInstance(run, id, target, ownerId)
      }
    }
  }
}

function applySymbolOverrides(run: Run, instanceId: string, change: NodeChange) {
  const { graph } = run
  for (const value of list(rec(change.symbolData)?.symbolOverrides)) {
    const override = rec(value)
    if (!override) continue
    const targetId = resolveOverridePath(run, instanceId, override.guidPath)
    if (!targetId) continue
    const swapGuid = guidText(override.overriddenSymbolID)
    const swapTo = swapGuid ? nodeIdForGuid(run, swapGuid) : undefined
    if (swapTo) swapInstance(run, targetId, swapTo, instanceId)
    const props: Rec = { ...override }
    delete props.guidPath
    delete props.overriddenSymbolID
    delete props.componentPropAssignments
    applySharedStyles(props, run.changeMap, run.refs)
    const target = graph.getNode(targetId)
    if (!target) continue
    const updates = overrideChanges(props, target, run)
    if (targetId === instanceId && change.size !== undefined) {
      delete updates.width
      delete updates.height
    }
    if (Object.keys(updates).length > 0) {
      graph.updateNode(targetId, updates)
      // Recorded as the instance's overrides, so that later edits of the component leave them be.
      markOverriddenFields(graph, targetId, Object.keys(updates))
    }
    if (Array.isArray(override.componentPropAssignments)) {
      applyAssignments(run, targetId, propertyAssignmentsOf(override.componentPropAssignments), instanceId)
    }
  }
}

function applyDerivedData(run: Run, instanceId: string, change: NodeChange) {
  const { graph } = run
  for (const value of list(change.derivedSymbolData)) {
    const entry = rec(value)
    if (!entry) continue
    const targetId = resolveOverridePath(run, instanceId, entry.guidPath)
    const target = targetId && targetId !== instanceId ? graph.getNode(targetId) : undefined
    if (!target) continue
    const mapped = nodeFieldsOf({ ...entry, type: 'TEXT' }, run)
    const updates: NodeChanges = {}
    if (entry.fontSize !== undefined) updates.fontSize = mapped.fontSize
    if (entry.lineHeight !== undefined) updates.lineHeight = mapped.lineHeight
    if (entry.letterSpacing !== undefined) updates.letterSpacing = mapped.letterSpacing
    if (rec(entry.derivedTextData)) updates.derivedTextGlyphs = mapped.derivedTextGlyphs
    if (entry.size !== undefined || entry.transform !== undefined) {
      const size = rec(entry.size)
      const width = num(size?.x, target.width)
      const height = num(size?.y, target.height)
      const place = entry.transform !== undefined ? placementOf({ x: width, y: height }, entry.transform) : null
      Object.assign(updates, { width, height }, place ? { x: place.x, y: place.y, rotation: place.rotation, flipX: place.flipX } : {})
      updates.derivedLayout = { x: place?.x ?? target.x, y: place?.y ?? target.y, width, height }
    }
    if (entry.fillGeometry !== undefined) updates.fillGeometry = mapped.fillGeometry
    if (entry.strokeGeometry !== undefined) updates.strokeGeometry = mapped.strokeGeometry
    if (Object.keys(updates).length > 0) graph.updateNode(target.id, updates)
  }
}

/** Copies an empty instance's component content into it and applies what the file says of it. */
function fillInstance(run: Run, instanceId: string) {
  const { graph } = run
  const instance = graph.getNode(instanceId)
  if (!instance || instance.type !== 'INSTANCE' || instance.childIds.length > 0 || run.filling.has(instanceId)) return
  const component = instance.componentId ? graph.getNode(instance.componentId) : undefined
  if (!component || component.id === instanceId || graph.isDescendant(instanceId, component.id)) return
  // A file can nest instances of components in components without end, or double the copies at each level.
  if (run.filling.size >= FIG_DECODE_LIMITS.instanceNesting) throw tooDeepError(FIG_DECODE_LIMITS.instanceNesting, 'components')
  run.filling.add(instanceId)
  try {
    if (graph.nodes.size + prepareSource(run, component.id) > FIG_DECODE_LIMITS.builtNodes) {
      throw tooManyError('layers once its instances are filled', FIG_DECODE_LIMITS.builtNodes)
    }
    populateInstanceChildren(graph, instanceId, component.id, 'fig-import')
    const change = changeOf(run, instanceId)
    if (!change) return
    applySymbolOverrides(run, instanceId, change)
    applyAssignments(run, instanceId, graph.getNode(instanceId)?.componentPropertyAssignments ?? {})
    applyDerivedData(run, instanceId, change)
    resizeInstanceChildren(graph, instanceId, component.id)
  } finally {
    run.filling.delete(instanceId)
  }
}

/** Entries of the GUID map to read between two pauses while the run is set up. */
const SETUP_CHUNK = 5_000

/**
 * Fills every empty instance below the given roots (the whole graph without roots) with copies of
 * its component's content, reconciled with the file's overrides, property assignments and the sizes
 * the file computed for the instance. Override paints resolve colour variables only when given the
 * import's resolver; pages built later keep the stored colours.
 *
 * The work comes in steps, one instance each (and a few more while the run is set up), so that a
 * page can be built between other tasks; each step checks the graph afresh.
 */
export function* materializeSteps(
  graph: SceneGraph,
  changeMap: Map<string, NodeChange>,
  guidToNodeId: Map<string, string>,
  blobs: Uint8Array[],
  rootIds?: string[],
  resolveColor?: ColorVariableResolver,
): Generator<void, void, void> {
  const nodeIdToGuid = new Map<string, string>()
  for (const [guid, id] of guidToNodeId) {
    nodeIdToGuid.set(id, guid)
    if (nodeIdToGuid.size % SETUP_CHUNK === 0) yield
  }
  const run: Run = {
    graph,
    changeMap,
    guidToNodeId,
    overrideKeys: overrideKeyMap(changeMap),
    blobs,
    resolveColor,
    refs: assetReferenceMap(changeMap),
    nodeIdToGuid,
    filling: new Set(),
    prepared: new Map(),
  }
  for (const rootId of rootIds ?? [graph.rootId]) {
    yield
    for (const id of [rootId, ...descendants(graph, rootId)]) {
      if (graph.getNode(id)?.type !== 'INSTANCE') continue
      graph.preserveSourceMetadataDuring(() => fillInstance(run, id))
      yield
    }
  }
}

/** All the steps of `materializeSteps` at once. */
export function materializeFigImport(...args: Parameters<typeof materializeSteps>): void {
  const steps = materializeSteps(...args)
  while (!steps.next().done);
}
