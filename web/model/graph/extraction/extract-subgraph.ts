import { deepCopy } from '../copying/deep-copy'
import type { ExportTarget, ExtractedSubgraph } from './extraction-types'
import type { SceneNode } from '../nodes/node-types'
import type { Fill } from '../nodes/paint-types'
import { SceneGraph } from '../tree/scene-graph'
import { isVariableAlias } from '../variables/variable-resolution'

const STYLE_LINKS = ['fillStyleId', 'strokeStyleId', 'textStyleId', 'effectStyleId', 'gridStyleId'] as const

/** The id of the nearest page above the node; null for a page itself, the root and unknown ids. */
export function pageOfNode(graph: SceneGraph, nodeId: string): string | null {
  const seen = new Set<string>()
  for (let id = graph.getNode(nodeId)?.parentId ?? null; id !== null && !seen.has(id); ) {
    seen.add(id)
    const node = graph.getNode(id)
    if (!node) return null
    if (node.type === 'CANVAS') return id
    id = node.parentId
  }
  return null
}

/** The node's ancestors from the root down to its parent. */
function ancestorsOf(graph: SceneGraph, nodeId: string): string[] {
  const chain: string[] = []
  const seen = new Set([nodeId])
  for (let id = graph.getNode(nodeId)?.parentId ?? null; id !== null && !seen.has(id); id = graph.getNode(id)?.parentId ?? null) {
    if (!graph.getNode(id)) break
    seen.add(id)
    chain.push(id)
  }
  return chain.reverse()
}

function addSubtree(graph: SceneGraph, kept: Set<string>, nodeId: string): void {
  if (!graph.getNode(nodeId)) return
  kept.add(nodeId)
  for (const entry of graph.flattenTree(nodeId)) kept.add(entry.node.id)
}

/** The component an instance shows, following instances that name instances; a chain that loops ends at the first link. */
function mainComponentId(graph: SceneGraph, instance: SceneNode): string {
  const first = instance.componentId as string
  const seen = new Set<string>()
  let id = first
  for (let node = graph.getNode(id); node?.type === 'INSTANCE' && node.componentId; node = graph.getNode(id)) {
    if (seen.has(id)) return first
    seen.add(id)
    id = node.componentId
  }
  return id
}

/** Keeps, until nothing more is added, the main components of kept instances with their ancestors and subtrees. */
function addMainComponents(graph: SceneGraph, kept: Set<string>): void {
  const complete = new Set<string>()
  for (let size = -1; size !== kept.size; ) {
    size = kept.size
    for (const id of [...kept]) {
      const node = graph.getNode(id)
      if (node?.type !== 'INSTANCE' || !node.componentId) continue
      const main = mainComponentId(graph, node)
      if (complete.has(main) || !graph.getNode(main)) continue
      complete.add(main)
      for (const ancestor of ancestorsOf(graph, main)) kept.add(ancestor)
      addSubtree(graph, kept, main)
    }
  }
}

function keptIds(graph: SceneGraph, target: ExportTarget): Set<string> {
  const kept = new Set([graph.rootId])
  const selection = (ids: unknown): void => {
    for (const id of Array.isArray(ids) ? ids : []) {
      if (typeof id !== 'string' || !graph.getNode(id)) continue
      for (const ancestor of ancestorsOf(graph, id)) kept.add(ancestor)
      addSubtree(graph, kept, id)
    }
  }
  switch (target?.scope) {
    case 'page':
      addSubtree(graph, kept, target.pageId)
      break
    case 'selection':
      selection(target.nodeIds)
      break
    case 'node':
      selection([target.nodeId])
      break
    default:
      return new Set(graph.nodes.keys())
  }
  addMainComponents(graph, kept)
  return kept
}

/** Adds the shared-style definitions that kept nodes link to; only the definitions, not their ancestors. */
function addStyleDefinitions(graph: SceneGraph, kept: Set<string>): void {
  const styleIds = new Set<string>()
  for (const id of kept) {
    const node = graph.getNode(id)
    for (const link of STYLE_LINKS) if (node?.[link]) styleIds.add(node[link] as string)
  }
  if (styleIds.size === 0) return
  for (const node of graph.getAllNodes()) {
    if (node.sharedStyleType && node.source.id && styleIds.has(node.source.id)) kept.add(node.id)
  }
}

/** Every paint list of a node, nested ones included: style runs, decorations and geometry paths. */
function paintListsOf(node: SceneNode): unknown[] {
  const lists: unknown[] = [node.fills, node.textDecorationFills]
  for (const run of Array.isArray(node.styleRuns) ? node.styleRuns : []) lists.push(run?.style?.fills, run?.style?.textDecorationFills)
  for (const path of [...(node.fillGeometry ?? []), ...(node.strokeGeometry ?? [])]) lists.push(path?.fills)
  return lists
}

function imageKeysOf(node: SceneNode, keys: Set<string>): void {
  for (const list of paintListsOf(node)) {
    if (!Array.isArray(list)) continue
    for (const paint of list as Fill[]) {
      if (paint?.type === 'IMAGE' && typeof paint.imageHash === 'string' && paint.imageHash) keys.add(paint.imageHash)
    }
  }
}

/** The variables the nodes are bound to, with every variable reachable through aliases. */
function variablesOf(source: SceneGraph, nodes: Iterable<SceneNode>): string[] {
  const found = new Set<string>()
  const queue: string[] = []
  const visit = (id: unknown) => {
    if (typeof id !== 'string' || found.has(id) || !source.variables.has(id)) return
    found.add(id)
    queue.push(id)
  }
  for (const node of nodes) for (const id of Object.values(node.boundVariables)) visit(id)
  while (queue.length > 0) {
    const variable = source.variables.get(queue.shift() as string)
    for (const value of Object.values(variable?.valuesByMode ?? {})) if (isVariableAlias(value)) visit(value.aliasId)
  }
  return [...found]
}

function depthOf(graph: SceneGraph, id: string): number {
  return ancestorsOf(graph, id).length
}

/**
 * Copies what a part of the document needs to stand on its own into a new graph: the chosen nodes
 * with their ancestors and subtrees, the main components their instances show (with the pages and
 * frames that hold them), the style definitions they link to, the images their paints use (nested
 * paint lists included; bytes shared) and the variables they are bound to (with their aliases).
 * Node and variable records are deep copies; unknown ids are left out, and nothing is emitted.
 */
export function extractSubgraph(source: SceneGraph, target: ExportTarget): ExtractedSubgraph {
  const kept = keptIds(source, target)
  addStyleDefinitions(source, kept)
  const order = [...kept].filter((id) => source.getNode(id))
  const depth = new Map(order.map((id) => [id, id === source.rootId ? -1 : depthOf(source, id)]))
  order.sort((a, b) => (depth.get(a) as number) - (depth.get(b) as number))

  const graph = new SceneGraph()
  graph.nodes.clear()
  graph.rootId = source.rootId
  for (const [collectionId, modeId] of source.activeMode) graph.activeMode.set(collectionId, modeId)
  graph.figKiwiVersion = source.figKiwiVersion
  graph.figSchemaDeflated = source.figSchemaDeflated
  graph.documentColorSpace = source.documentColorSpace

  const imageKeys = new Set<string>()
  for (const id of order) {
    const copy = deepCopy(source.getNode(id) as SceneNode)
    copy.childIds = copy.childIds.filter((childId) => kept.has(childId))
    if (id === source.rootId) copy.parentId = null
    else if (!copy.parentId || !kept.has(copy.parentId)) copy.parentId = source.rootId
    graph.nodes.set(id, copy)
    if (copy.type === 'INSTANCE' && copy.componentId) {
      const instances = graph.instanceIndex.get(copy.componentId) ?? new Set<string>()
      graph.instanceIndex.set(copy.componentId, instances.add(id))
    }
    imageKeysOf(copy, imageKeys)
  }
  for (const key of imageKeys) {
    const bytes = source.images.get(key)
    if (bytes) graph.images.set(key, bytes)
  }
  for (const variableId of variablesOf(source, graph.nodes.values())) {
    const variable = deepCopy(source.variables.get(variableId)!)
    graph.variables.set(variableId, variable)
    let collection = graph.variableCollections.get(variable.collectionId)
    const original = source.variableCollections.get(variable.collectionId)
    if (!collection && original) {
      collection = { ...deepCopy(original), variableIds: [] }
      graph.variableCollections.set(collection.id, collection)
    }
    collection?.variableIds.push(variableId)
  }
  graph.clearAbsPosCache()
  return { graph, ...resultFields(source, graph, target) }
}

function resultFields(source: SceneGraph, copy: SceneGraph, target: ExportTarget): Omit<ExtractedSubgraph, 'graph'> {
  const childrenOf = (pageId: string | null) => (pageId ? [...(copy.getNode(pageId)?.childIds ?? [])] : [])
  if (target?.scope === 'page') {
    const pageId = copy.getNode(target.pageId) ? target.pageId : null
    return { pageId, nodeIds: childrenOf(pageId) }
  }
  if (target?.scope === 'selection' || target?.scope === 'node') {
    const listed = target.scope === 'node' ? [target.nodeId] : Array.isArray(target.nodeIds) ? target.nodeIds : []
    const first = listed[0]
    const pageId = typeof first === 'string' && source.getNode(first) ? pageOfNode(source, first) : null
    const nodeIds = [...new Set(listed)].filter((id): id is string => typeof id === 'string' && copy.getNode(id) !== undefined)
    return { pageId, nodeIds }
  }
  const pageId = copy.getPages()[0]?.id ?? null
  return { pageId, nodeIds: childrenOf(pageId) }
}
