import { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { NodeChange } from '../kiwi-records'
import { registerLazyFigImport } from '../lazy-fig-import'
import { materializeFigImport } from '../materialize/materialize-fig-import'
import { assetReferenceMap } from './asset-refs'
import { indexChanges, type ChangeIndex } from './change-index'
import { colorVariableResolver } from './color-variables'
import { guidesOf } from './node-extras'
import { buildSceneNode, NON_NODE_TYPES, nodeFieldsOf, type FieldContext } from './node-fields'
import { rawFieldsOf } from './node-source'
import { ownPluginData } from './own-plugin-data'
import { applySharedStyles } from './shared-styles'
import { importVariables } from './variables'
import { num, rec, text } from './kiwi-values'
import { repointComponentLinks, setVariantValues } from './component-links'

const PAGE_RAW_FIELDS = new Set(['backgroundColor', 'backgroundPaints', 'guides', 'strokeJoin', 'strokeWeight', 'pageType'])

export interface BuildGraphOptions {
  /** "first-page": build the first page and the component pages now, the rest later; "none": no instance is filled. */
  populate?: 'first-page' | 'none'
}

function rootsToMaterialize(graph: SceneGraph): string[] {
  const pages = graph.getPages(true)
  const roots = new Set<string>()
  const first = pages.find((page) => !page.internalOnly)
  if (first) roots.add(first.id)
  for (const node of graph.getAllNodes()) {
    if (node.type !== 'COMPONENT' && node.type !== 'COMPONENT_SET') continue
    let current: SceneNode | undefined = node
    while (current && current.type !== 'CANVAS') current = current.parentId ? graph.getNode(current.parentId) : undefined
    if (current) roots.add(current.id)
  }
  return [...roots]
}

/**
 * The changes that building a further page reads: instances, what override paths and library keys
 * name, shared styles and variables. Keeping only these keeps the record small.
 */
function changesForLaterPages(changeMap: Map<string, NodeChange>): Map<string, NodeChange> {
  const kept = new Map<string, NodeChange>()
  for (const [guid, change] of changeMap) {
    if (
      change.type === 'INSTANCE' ||
      change.type === 'VARIABLE' ||
      change.type === 'VARIABLE_SET' ||
      change.symbolData !== undefined ||
      change.overrideKey !== undefined ||
      change.styleType !== undefined ||
      typeof change.key === 'string'
    ) {
      kept.set(guid, change)
    }
  }
  return kept
}

function readEnabledLibraries(graph: SceneGraph, documentChange: NodeChange) {
  const value = ownPluginData(documentChange, 'enabledLibraries')
  if (value === undefined) return
  let parsed: unknown
  try {
    parsed = JSON.parse(value)
  } catch (error) {
    console.warn('Ignored malformed Brivel Design library metadata', error)
    return
  }
  if (!Array.isArray(parsed)) return
  for (const entry of parsed) {
    const library = rec(entry)
    const libraryId = text(library?.libraryId)
    const revisionId = text(library?.revisionId)
    if (libraryId !== null && revisionId !== null) {
      graph.enabledLibraries.set(libraryId, { libraryId, revisionId, enabled: library?.enabled === true })
    }
  }
}

/** Hugging text inside auto layout keeps growing with its content when the file laid it out so. */
function hugsText(change: NodeChange, parent: NodeChange | undefined): boolean {
  if (change.textAutoResize !== 'NONE') return false
  if (parent?.stackMode !== 'HORIZONTAL' && parent?.stackMode !== 'VERTICAL') return false
  if (!text(rec(change.textData)?.characters)) return false
  const layout = rec(rec(change.derivedTextData)?.layoutSize)
  const size = rec(change.size)
  if (!layout || !size) return false
  return Math.abs(num(layout.x, NaN) - num(size.x, NaN)) <= 0.5 && Math.abs(num(layout.y, NaN) - num(size.y, NaN)) <= 0.5
}

/** Creates a change and its subtree below `parentId`, depth first, each GUID once. */
function createSubtree(
  graph: SceneGraph,
  index: ChangeIndex,
  context: FieldContext,
  guidToNodeId: Map<string, string>,
  rootGuid: string,
  parentId: string,
) {
  const nextId = () => graph.generateNodeId()
  // An explicit stack: a file may nest far deeper than the call stack allows. Flat stacks
  // rather than a pair per entry: this runs for every node of a document.
  const guids: string[] = [rootGuid]
  const parentIds: string[] = [parentId]
  const parentNodes: (SceneNode | undefined)[] = [graph.getNode(parentId)]
  while (guids.length > 0) {
    const guid = guids.pop()!
    const parent = parentIds.pop()!
    const parentNode = parentNodes.pop()
    const change = index.changeMap.get(guid)
    if (!change || guidToNodeId.has(guid) || NON_NODE_TYPES.has(change.type ?? '')) continue
    const node = buildSceneNode(change, context, nextId)
    if (node.type === 'TEXT') {
      const parentGuid = index.parentOf.get(guid)
      if (hugsText(change, parentGuid ? index.changeMap.get(parentGuid) : undefined)) node.textAutoResize = 'WIDTH_AND_HEIGHT'
    }
    parentNode?.childIds.push(node.id)
    graph.registerNode(node, parent)
    guidToNodeId.set(guid, node.id)
    const children = index.childrenOf.get(guid)
    if (!children) continue
    for (let i = children.length - 1; i >= 0; i--) {
      guids.push(children[i]!)
      parentIds.push(node.id)
      parentNodes.push(node)
    }
  }
}

function documentChangeOf(changeMap: Map<string, NodeChange>): [string, NodeChange] | undefined {
  for (const entry of changeMap) if (entry[1].type === 'DOCUMENT' || entry[0] === '0:0') return entry
  return undefined
}

/** Builds a scene graph from a document's node changes. */
export function buildGraphFromNodeChanges(
  nodeChanges: NodeChange[],
  blobs: Uint8Array[],
  images: [key: string, bytes: Uint8Array][],
  options: BuildGraphOptions = {},
): SceneGraph {
  const graph = new SceneGraph()
  const firstDocument = nodeChanges.find((change) => change.type === 'DOCUMENT')
  graph.documentColorSpace = firstDocument?.documentColorProfile === 'DISPLAY_P3' ? 'display-p3' : 'srgb'
  for (const [key, bytes] of images) if (!graph.images.has(key)) graph.images.set(key, bytes)
  for (const page of graph.getPages(true)) graph.deleteNode(page.id)

  const index = indexChanges(nodeChanges)
  const { changeMap } = index
  const refs = assetReferenceMap(changeMap)
  for (const change of changeMap.values()) applySharedStyles(change, changeMap, refs)
  const context: FieldContext = { blobs, resolveColor: colorVariableResolver(changeMap, refs) }
  const guidToNodeId = new Map<string, string>()

  graph.preserveSourceMetadataDuring(() => {
    // Variables first: their ids come from the file, and new node ids must not take them.
    importVariables(graph, changeMap, refs)
    const documentEntry = documentChangeOf(changeMap)
    if (documentEntry) {
      const [documentGuid, documentChange] = documentEntry
      const root = graph.getNode(graph.rootId)!
      graph.updateNode(root.id, {
        pluginData: nodeFieldsOf(documentChange, context).pluginData ?? [],
        source: { ...root.source, format: 'fig', fig: { ...root.source.fig, rawNodeFields: rawFieldsOf(documentChange, new Set(['strokeJoin', 'strokeWeight']), blobs) } },
      })
      readEnabledLibraries(graph, documentChange)
      for (const childGuid of index.childrenOf.get(documentGuid) ?? []) {
        const child = changeMap.get(childGuid)!
        if (child.type === 'CANVAS') {
          const page = graph.addPage(text(child.name) ?? 'Page')
          const raw = rawFieldsOf(child, PAGE_RAW_FIELDS, blobs)
          graph.updateNode(page.id, {
            internalOnly: child.internalOnly === true,
            guides: guidesOf(child.guides),
            source: {
              ...page.source,
              format: 'fig',
              id: childGuid,
              orderKey: text(child.parentIndex?.position),
              fig: { ...page.source.fig, rawNodeFields: raw },
            },
          })
          guidToNodeId.set(childGuid, page.id)
          for (const guid of index.childrenOf.get(childGuid) ?? []) createSubtree(graph, index, context, guidToNodeId, guid, page.id)
        } else {
          const parent = graph.getPages(true)[0]?.id ?? graph.rootId
          createSubtree(graph, index, context, guidToNodeId, childGuid, parent)
        }
      }
    } else {
      for (const guid of changeMap.keys()) {
        const parent = index.parentOf.get(guid)
        if (parent && changeMap.has(parent)) continue
        const page = graph.getPages(true)[0] ?? graph.addPage('Page 1')
        createSubtree(graph, index, context, guidToNodeId, guid, page.id)
      }
    }

    repointComponentLinks(graph, guidToNodeId)
    setVariantValues(graph)

    const populatedRootIds = new Set<string>()
    if (options.populate === 'first-page') {
      const roots = rootsToMaterialize(graph)
      materializeFigImport(graph, changeMap, guidToNodeId, blobs, roots, context.resolveColor)
      for (const id of roots) populatedRootIds.add(id)
      registerLazyFigImport(graph, { changeMap: changesForLaterPages(changeMap), guidToNodeId, blobs, populatedRootIds })
    } else if (options.populate === undefined) {
      materializeFigImport(graph, changeMap, guidToNodeId, blobs, undefined, context.resolveColor)
    }
  })
  if (graph.getPages(true).length === 0) graph.addPage('Page 1')
  return graph
}

