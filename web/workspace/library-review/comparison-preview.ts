// The side-by-side comparison of a library instance: a scratch document holding a copy of the
// definition the instance shows now and of the revision's updated definitions, with one instance of
// each, so that neither rendering touches the open document.
import { copyClosure, definitionClosure } from '../../files/libraries/copy-definitions'
import type { LibraryRevision } from '../../files/libraries/library-types'
import type { LayoutAdapter } from '../../model/editor/services/layout-adapter'
import { createInstance } from '../../model/graph/components/instances'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { SceneGraph } from '../../model/graph/tree/scene-graph'

export interface ComparisonPreview {
  graph: SceneGraph
  pageId: string
  currentId: string
  updatedId: string
  /** The updated library has no variant with the instance's values: its first variant stands in. */
  fallback: boolean
}

function sameValues(a: Readonly<Record<string, string>>, b: Readonly<Record<string, string>>): boolean {
  const keys = Object.keys(a)
  return keys.length === Object.keys(b).length && keys.every((key) => Object.hasOwn(b, key) && a[key] === b[key])
}

const inReadingOrder = (nodes: readonly SceneNode[]) => [...nodes].sort((a, b) => a.y - b.y || a.x - b.x)

/** The updated component for the current one: exact variant values, else the top-left one. */
export function matchUpdatedComponent(current: SceneNode, candidates: readonly SceneNode[]): { component: SceneNode; fallback: boolean } | null {
  const exact = candidates.find((candidate) => sameValues(candidate.componentPropertyValues, current.componentPropertyValues))
  if (exact) return { component: exact, fallback: false }
  const [first] = inReadingOrder(candidates)
  return first ? { component: first, fallback: true } : null
}

function copyDefinitions(source: SceneGraph, rootIds: readonly string[], target: SceneGraph, pageId: string, failure: string): Map<string, string> {
  try {
    const { copies } = copyClosure(source, definitionClosure(source, rootIds), target, pageId)
    return copies
  } catch {
    throw new Error(failure)
  }
}

/** A component inside a set offers the set's properties before its own. */
function inheritSetProperties(graph: SceneGraph, ids: Iterable<string>): void {
  for (const id of ids) {
    const node = graph.getNode(id)
    const parent = graph.getNode(node?.parentId ?? '')
    if (node?.type !== 'COMPONENT' || parent?.type !== 'COMPONENT_SET') continue
    graph.updateNode(id, { componentPropertyDefinitions: [...parent.componentPropertyDefinitions, ...node.componentPropertyDefinitions] })
  }
}

export function buildComparisonPreview(graph: SceneGraph, instanceId: string, revision: LibraryRevision, layout?: LayoutAdapter): ComparisonPreview {
  const instance = graph.getNode(instanceId)
  if (instance?.type !== 'INSTANCE') throw new Error('Linked instance not found')
  const component = graph.getNode(instance.componentId ?? '')
  if (component?.type !== 'COMPONENT') throw new Error('Linked component not found')
  const set = graph.getNode(component.parentId ?? '')
  const definition = set?.type === 'COMPONENT_SET' ? set : component
  const identity = definition.librarySource?.identity ?? component.librarySource?.identity
  if (!identity) throw new Error('Linked library asset not found')

  const asset = revision.manifest.assets.find((entry) => entry.key === identity.assetKey)
  const source = asset ? revision.graph.getNode(asset.sourceNodeId) : undefined
  const candidates = source?.type === 'COMPONENT' ? [source] : source ? revision.graph.getChildren(source.id).filter((child) => child.type === 'COMPONENT') : []
  const match = matchUpdatedComponent(component, candidates)
  if (!match) throw new Error('Updated library component not found')

  const scratch = new SceneGraph()
  const page = scratch.getPages()[0] as SceneNode
  const currentCopies = copyDefinitions(graph, [definition.id], scratch, page.id, 'Current preview definition could not be copied')
  const updatedCopies = copyDefinitions(revision.graph, revision.manifest.assets.map((entry) => entry.sourceNodeId), scratch, page.id, 'Updated preview definition could not be copied')
  inheritSetProperties(scratch, [...currentCopies.values(), ...updatedCopies.values()])

  const overrides = { x: 0, y: 0, componentPropertyAssignments: { ...instance.componentPropertyAssignments } }
  const current = createInstance(scratch, currentCopies.get(component.id) ?? '', page.id, overrides)
  const updated = createInstance(scratch, updatedCopies.get(match.component.id) ?? '', page.id, overrides)
  if (!current || !updated) throw new Error('Preview instance could not be created')
  layout?.computeAllLayouts(scratch, current.id)
  layout?.computeAllLayouts(scratch, updated.id)
  for (const id of [currentCopies.get(definition.id), updatedCopies.get(source?.id ?? '')]) if (id) scratch.updateNode(id, { internalOnly: true })
  return { graph: scratch, pageId: page.id, currentId: current.id, updatedId: updated.id, fallback: match.fallback }
}
