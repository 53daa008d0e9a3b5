// The rows of the assets panel: the document's own components and sets, then the assets of the
// enabled libraries; filtered by name and grouped by the page that holds them.
import type { CatalogComponent } from '../../../files/libraries/library-catalog'
import { inVariantOrder, variantsOf } from '../../../model/editor/components/variant-sets'
import { pageOfNode } from '../../../model/graph/extraction/extract-subgraph'
import { createSceneNode } from '../../../model/graph/nodes/create-node'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'

export interface AssetVariantProperty {
  name: string
  values: string[]
}

export interface AssetRow {
  id: string
  name: string
  node: SceneNode
  /** The component a drag or insert places; a set's default variant; null for a library asset not yet in the document. */
  componentId: string | null
  variants: AssetVariantProperty[]
  variantCount: number
  hasConflicts: boolean
  sourceLibraryKey: string | null
  description: string
  docsURL: string | null
  libraryId: string | null
  revisionId: string | null
  assetKey: string | null
  libraryName: string | null
  pageId: string
  pageName: string
}

export interface AssetGroup {
  pageId: string
  pageName: string
  rows: AssetRow[]
}

function variantProperties(variants: readonly SceneNode[]): AssetVariantProperty[] {
  const values = new Map<string, Set<string>>()
  for (const variant of variants) {
    for (const [name, value] of Object.entries(variant.componentPropertyValues)) {
      const set = values.get(name) ?? new Set<string>()
      set.add(value)
      values.set(name, set)
    }
  }
  return [...values].map(([name, set]) => ({ name, values: [...set].sort((a, b) => a.localeCompare(b)) }))
}

function hasDuplicateValues(variants: readonly SceneNode[]): boolean {
  const seen = new Set<string>()
  for (const variant of variants) {
    const entries = Object.entries(variant.componentPropertyValues).sort(([a], [b]) => a.localeCompare(b))
    const key = JSON.stringify(entries)
    if (seen.has(key)) return true
    seen.add(key)
  }
  return false
}

const isReadOnlyCopy = (node: SceneNode) => node.librarySource?.readOnly === true

/** What an instance of the definition shows by default: the component, or the set's first variant. */
function defaultComponentId(graph: SceneGraph, definition: SceneNode | undefined): string | null {
  if (!definition) return null
  return definition.type === 'COMPONENT_SET' ? (inVariantOrder(variantsOf(graph, definition.id))[0]?.id ?? null) : definition.id
}

function localRow(graph: SceneGraph, node: SceneNode): AssetRow | null {
  const page = graph.getNode(pageOfNode(graph, node.id) ?? '')
  if (!page) return null
  const variants = node.type === 'COMPONENT_SET' ? inVariantOrder(variantsOf(graph, node.id)) : []
  return {
    id: node.id,
    name: node.name,
    node,
    componentId: defaultComponentId(graph, node),
    variants: variantProperties(variants),
    variantCount: node.type === 'COMPONENT_SET' ? node.childIds.length : 0,
    hasConflicts: hasDuplicateValues(variants),
    sourceLibraryKey: node.sourceLibraryKey,
    description: node.symbolDescription,
    docsURL: node.symbolLinks[0]?.uri ?? null,
    libraryId: null,
    revisionId: null,
    assetKey: null,
    libraryName: null,
    pageId: page.id,
    pageName: page.name,
  }
}

/** Components and sets of the document, sorted by name; variants and read-only library copies are left out. */
export function localAssetRows(graph: SceneGraph): AssetRow[] {
  const rows: AssetRow[] = []
  for (const node of graph.getAllNodes()) {
    if (node.type !== 'COMPONENT' && node.type !== 'COMPONENT_SET') continue
    if (isReadOnlyCopy(node) || graph.getNode(node.parentId ?? '')?.type === 'COMPONENT_SET') continue
    const row = localRow(graph, node)
    if (row) rows.push(row)
  }
  return rows.sort((a, b) => a.name.localeCompare(b.name))
}

/** The library definitions copied into the document, by library, asset and revision. */
function materializedDefinitions(graph: SceneGraph): Map<string, SceneNode> {
  const found = new Map<string, SceneNode>()
  for (const node of graph.getAllNodes()) {
    const identity = node.librarySource?.identity
    if (identity && (node.type === 'COMPONENT' || node.type === 'COMPONENT_SET')) found.set(`${identity.libraryId}\u0000${identity.assetKey}\u0000${identity.revisionId}`, node)
  }
  return found
}

/** Library assets; one already placed in the document drags as its (default) component. */
export function libraryAssetRows(graph: SceneGraph, assets: readonly CatalogComponent[]): AssetRow[] {
  const placed = materializedDefinitions(graph)
  return assets.map(({ libraryId, libraryName, revisionId, asset }) => ({
    id: `${libraryId}:${asset.key}`,
    name: asset.name,
    node: createSceneNode(() => `${libraryId}:${asset.key}`, asset.type, { name: asset.name, symbolDescription: asset.description, componentKey: asset.key }),
    componentId: defaultComponentId(graph, placed.get(`${libraryId}\u0000${asset.key}\u0000${revisionId}`)),
    variants: [],
    variantCount: 0,
    hasConflicts: false,
    sourceLibraryKey: asset.key,
    description: asset.description,
    docsURL: null,
    libraryId,
    revisionId,
    assetKey: asset.key,
    libraryName,
    pageId: `library:${libraryId}`,
    pageName: libraryName,
  }))
}

export function filterAssetRows(rows: readonly AssetRow[], query: string): AssetRow[] {
  const needle = query.trim().toLowerCase()
  return needle === '' ? [...rows] : rows.filter((row) => row.name.toLowerCase().includes(needle))
}

/** Groups in page-name order; rows keep their order inside a group. */
export function groupAssetRows(rows: readonly AssetRow[]): AssetGroup[] {
  const groups = new Map<string, AssetGroup>()
  for (const row of rows) {
    const group = groups.get(row.pageId) ?? { pageId: row.pageId, pageName: row.pageName, rows: [] }
    group.rows.push(row)
    groups.set(row.pageId, group)
  }
  return [...groups.values()].sort((a, b) => a.pageName.localeCompare(b.pageName))
}
