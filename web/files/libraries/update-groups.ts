// Updates per asset: the document's instances of library components from older revisions whose
// asset changed since, grouped by library and asset, and the swaps that bring chosen ones up to date.
import { checkLibraryEditability } from '../../model/graph/components/library-guard'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { matchComponent, type InstanceSwap } from './instance-swaps'
import type { LibraryRevision } from './library-types'
import { definitionComponents, materializeAsset } from './materialize-asset'
import type { LibraryEditPlan } from './library-edits'
import { buildFigPagesInSlices } from '../fig/populate-fig-pages'

export interface UpdateGroup {
  libraryId: string
  assetKey: string
  name: string
  instanceIds: string[]
  currentPageCount: number
  allPagesCount: number
}

export interface RevisionAccess {
  getRevision(libraryId: string, revisionId?: string): Promise<LibraryRevision>
  latestRevisionId(libraryId: string): string | undefined
}

/** The library definition an instance shows: its component, or the set around it; with its identity. */
function libraryDefinitionOf(graph: SceneGraph, instance: SceneNode) {
  const component = graph.getNode(instance.componentId ?? '')
  if (component?.type !== 'COMPONENT') return null
  const parent = graph.getNode(component.parentId ?? '')
  const definition = parent?.type === 'COMPONENT_SET' ? parent : component
  const identity = definition.librarySource?.identity
  return identity ? { component, identity } : null
}

function pageOf(graph: SceneGraph, id: string): string | undefined {
  let node = graph.getNode(id)
  while (node && node.type !== 'CANVAS') node = graph.getNode(node.parentId ?? '')
  return node?.id
}

export async function findUpdateGroups(graph: SceneGraph, currentPageId: string, revisions: RevisionAccess): Promise<UpdateGroup[]> {
  // Instances on pages a lazily opened document has not built yet count and update too.
  await buildFigPagesInSlices(graph, graph.getPages(true).map((page) => page.id))
  const groups = new Map<string, UpdateGroup>()
  for (const instance of graph.getAllNodes()) {
    if (instance.type !== 'INSTANCE' || !checkLibraryEditability(graph, instance.id).editable) continue
    const found = libraryDefinitionOf(graph, instance)
    const latestId = found && revisions.latestRevisionId(found.identity.libraryId)
    if (!found || !latestId || latestId === found.identity.revisionId) continue
    const { libraryId, assetKey, revisionId } = found.identity
    const [pinned, latest] = await Promise.all([revisions.getRevision(libraryId, revisionId), revisions.getRevision(libraryId, latestId)])
    const before = pinned.manifest.assets.find((asset) => asset.key === assetKey)
    const after = latest.manifest.assets.find((asset) => asset.key === assetKey)
    if (!before || !after || before.contentHash === after.contentHash) continue
    const key = `${libraryId}\u0000${assetKey}`
    const group = groups.get(key) ?? { libraryId, assetKey, name: after.name, instanceIds: [], currentPageCount: 0, allPagesCount: 0 }
    group.instanceIds.push(instance.id)
    group.allPagesCount++
    if (pageOf(graph, instance.id) === currentPageId) group.currentPageCount++
    groups.set(key, group)
  }
  return [...groups.values()]
}

/** Materialises the latest revision of each group's asset and plans the swaps of the chosen instances. */
export function planGroupUpdates(graph: SceneGraph, groups: readonly { libraryId: string; assetKey: string; instanceIds: readonly string[] }[], latest: ReadonlyMap<string, LibraryRevision>): LibraryEditPlan {
  const createdIds: string[] = []
  const swaps: InstanceSwap[] = []
  for (const group of groups) {
    const revision = latest.get(group.libraryId)
    if (!revision) continue
    const materialized = materializeAsset(graph, revision, group.assetKey)
    createdIds.push(...materialized.createdIds)
    const targets = definitionComponents(graph, graph.getNode(materialized.componentSetId ?? materialized.componentId) as SceneNode)
    for (const instanceId of group.instanceIds) {
      const component = graph.getNode(graph.getNode(instanceId)?.componentId ?? '')
      const mapped = component && matchComponent(component, targets)
      if (mapped && mapped.target.id !== component.id) swaps.push({ instanceId, from: component.id, to: mapped.target.id, fallback: mapped.fallback })
    }
  }
  return { createdIds, swaps }
}
