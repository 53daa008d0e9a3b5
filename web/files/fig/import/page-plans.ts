import type { ComponentPropertyDefinition } from '../../../model/graph/components/component-types'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { guidToText } from '../kiwi-records'
import { plannedChange, type LazyFigImport } from '../lazy-fig-import'
import { assetReferenceMap } from './asset-refs'
import { colorVariableResolver } from './color-variables'
import { componentLinksOf, propertyDefinitionSteps } from './component-links'
import { addNodeOfChange } from './create-subtree'
import { addImportedRecordIds } from '../opened-state'
import type { FieldContext } from './node-fields'
import { FRESH_SLICE, type Step } from '../../../model/editor/pages/run-in-slices'

/** Nodes or records to go through between two pauses where no node is built. */
const CHUNK = 5_000

/** Nodes built between two pauses: each takes microseconds, and a pause passes through every layer of steps. */
const NODES_PER_STEP = 16

/** How a lazily imported document reads its changes: colour variables resolve as they did when it was opened. */
export function lazyFieldContext(record: LazyFigImport): FieldContext {
  return { blobs: record.blobs, resolveColor: colorVariableResolver(record.changeMap, assetReferenceMap(record.changeMap)) }
}

/**
 * Builds the nodes of pages opened without them, a few nodes a step, as the open would have built
 * them: with `link`, linked to their components and to what instance-swap values name (without,
 * the caller links them once every page it builds is there). A node whose parent was deleted in
 * the meantime is left out with its subtree.
 */
export function* planSteps(
  graph: SceneGraph,
  record: LazyFigImport,
  pageIds: readonly string[],
  context: FieldContext,
  link = true,
): Generator<Step, void, void> {
  const plans = pageIds.flatMap((id) => record.pagePlans.get(id) ?? [])
  if (plans.length === 0) return
  if (record.encoded) {
    yield* record.encoded.prepareSteps()
    // What follows starts a slice of its own rather than come on top of preparing.
    yield FRESH_SLICE
  }
  const { guidToNodeId } = record
  const definitionsById = link ? yield* propertyDefinitionSteps(graph) : new Map<string, ComponentPropertyDefinition>()
  const linked = (node: SceneNode) => {
    const links = componentLinksOf(node, guidToNodeId, definitionsById)
    if (links) Object.assign(node, links)
  }
  /** The GUID texts of the records read, each one a record of the file the graph opened. */
  const read: string[] = []
  let built = 0
  for (const entry of plans) {
    const change = plannedChange(record, entry)
    const guid = typeof entry === 'string' ? entry : guidToText(change?.guid)
    if (!change || !guid) continue
    read.push(guid)
    if (guidToNodeId.has(guid)) continue
    const parentGuid = guidToText(change.parentIndex?.guid)
    const parentId = parentGuid ? guidToNodeId.get(parentGuid) : undefined
    const parentNode = parentId ? graph.getNode(parentId) : undefined
    if (!parentId || !parentNode) continue
    const node = addNodeOfChange(graph, change, plannedChange(record, parentGuid!), parentId, parentNode, context, link ? linked : undefined)
    guidToNodeId.set(guid, node.id)
    if (++built % NODES_PER_STEP === 0) yield
  }
  for (let i = 0; i < read.length; i += CHUNK) {
    const stretch = read.slice(i, i + CHUNK)
    addImportedRecordIds(graph, stretch)
    for (const guid of stretch) record.pageChanges.delete(guid)
    yield
  }
  for (const id of pageIds) record.pagePlans.delete(id)
  if (record.pagePlans.size === 0) record.encoded = undefined
}
