import { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { NodeChange } from '../kiwi-records'
import { registerLazyFigImport, type PlanEntry } from '../lazy-fig-import'
import type { OutlineAccess } from '../outlined-records'
import { materializeFigImport } from '../materialize/materialize-fig-import'
import { assetReferenceMap } from './asset-refs'
import { indexChanges, parentGuidOf, type ChangeEntry, type ChangeIndex } from './change-index'
import { colorVariableResolver } from './color-variables'
import { guidesOf } from './node-extras'
import { nodeFieldsOf, sceneTypeOf, type FieldContext } from './node-fields'
import { createSubtree, subtreeOrder } from './create-subtree'
import { rawFieldsOf } from './node-source'
import { ownPluginData } from './own-plugin-data'
import { applySharedStyles, namesSharedStyle } from './shared-styles'
import { importVariables } from './variables'
import { rec, text } from './kiwi-values'
import { componentLinkSteps, variantValueSteps } from './component-links'
import { runSteps } from '../../../model/editor/pages/run-in-slices'

const PAGE_RAW_FIELDS = new Set(['backgroundColor', 'backgroundPaints', 'guides', 'strokeJoin', 'strokeWeight', 'pageType'])

export interface BuildGraphOptions {
  /**
   * "first-page": build the first page and the component pages now, the rest later; "planned": build
   * no page, and name those "first-page" builds as the ones to build before the document is shown
   * (the decode worker leaves them to the page, which builds them from the file's records);
   * "none": no instance is filled.
   */
  populate?: 'first-page' | 'planned' | 'none'
  /** The records read in outline: read whole for a document whose records the worker builds itself after all. */
  outlined?: OutlineAccess | null
  /**
   * "planned" only: the page reads the records as the file stores them (they travel with the
   * graph), so plans name each record opening did not change by its place in the node list.
   */
  plansByPlace?: boolean
}

/**
 * How a plan takes each record of a page once: by its GUID text, or (`byPlace`) by its place in the
 * node list where the record travels as stored, which is every record that names no shared style
 * (opening changed no other).
 */
function planTaker(recordCount: number, byPlace: boolean): (plan: PlanEntry[]) => (entry: ChangeEntry) => boolean {
  if (byPlace) {
    const taken = new Uint8Array(recordCount)
    return (plan) => ({ guid, change, place }) => {
      if (taken[place]) return false
      taken[place] = 1
      plan.push(namesSharedStyle(change) ? guid : place)
      return true
    }
  }
  const taken = new Set<string>()
  return (plan) => ({ guid }) => {
    if (taken.has(guid)) return false
    taken.add(guid)
    plan.push(guid)
    return true
  }
}

/**
 * The pages built when the document opens: the first page users see, every page that holds a
 * component (instances anywhere copy from them), the internal pages, and the page that takes the
 * document's own non-page children. The rest wait until shown, exported or drawn as a thumbnail.
 */
function pagesBuiltAtOpen(index: ChangeIndex, documentGuid: string): Set<string> {
  const { changeMap } = index
  const pages = (index.childrenOf.get(documentGuid) ?? []).filter((guid) => changeMap.get(guid)?.type === 'CANVAS')
  const pageSet = new Set(pages)
  const built = new Set<string>()
  const shown = pages.filter((guid) => changeMap.get(guid)?.internalOnly !== true).map((guid) => ({ guid, name: text(changeMap.get(guid)?.name) ?? 'Page' }))
  if (shown[0]) built.add(shown[0].guid)
  // Pages users never switch to (style definitions and the like) would otherwise never be built.
  for (const guid of pages) if (changeMap.get(guid)?.internalOnly === true) built.add(guid)
  const children = index.childrenOf.get(documentGuid) ?? []
  const firstPageAt = pages.length > 0 ? children.indexOf(pages[0]!) : -1
  if (firstPageAt >= 0 && children.some((guid, i) => i > firstPageAt && !pageSet.has(guid))) built.add(pages[0]!)
  for (const [guid, change] of changeMap) {
    if (change.type !== 'SYMBOL' && change.type !== 'COMPONENT' && change.type !== 'FRAME') continue
    const type = sceneTypeOf(change)
    if (type !== 'COMPONENT' && type !== 'COMPONENT_SET') continue
    // Up to the page; a chain that loops or leaves the document names no page.
    let current: string | undefined = guid
    for (let steps = 0; current !== undefined && !pageSet.has(current) && steps <= changeMap.size; steps++) current = parentGuidOf(index, current) ?? undefined
    if (current !== undefined && pageSet.has(current)) built.add(current)
  }
  return built
}

/**
 * The changes that filling the instances of a further page reads: instances, what override paths
 * and library keys name, shared styles and variables. Keeping only these keeps the record small.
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

/** The changes the plans name that `kept` does not hold. */
function plannedChanges(pagePlans: Map<string, PlanEntry[]>, kept: Map<string, NodeChange>, changeMap: Map<string, NodeChange>): Map<string, NodeChange> {
  const planned = new Map<string, NodeChange>()
  for (const plan of pagePlans.values()) for (const guid of plan) if (typeof guid === 'string' && !kept.has(guid)) planned.set(guid, changeMap.get(guid)!)
  return planned
}

/**
 * The document's own change map less what `kept` holds: the decode worker hands its graph over at
 * once and reads only the plans' entries of it, so it is spared a copy of every planned record.
 */
function withoutKept(changeMap: Map<string, NodeChange>, kept: Map<string, NodeChange>): Map<string, NodeChange> {
  for (const guid of kept.keys()) changeMap.delete(guid)
  return changeMap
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

  const index = indexChanges(nodeChanges, options.outlined?.wholeField)
  const { changeMap } = index
  const refs = assetReferenceMap(changeMap)
  for (const change of changeMap.values()) applySharedStyles(change, changeMap, refs)
  const context: FieldContext = { blobs, resolveColor: colorVariableResolver(changeMap, refs) }
  const guidToNodeId = new Map<string, string>()
  const lazy = options.populate === 'first-page' || options.populate === 'planned'
  /** Pages built when shown, by page node id: the GUIDs of their nodes in build order. */
  const pagePlans = new Map<string, PlanEntry[]>()
  /** Pages planned that are built before the document is shown. */
  const openPageIds: string[] = []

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
      const builtNow = lazy ? pagesBuiltAtOpen(index, documentGuid) : null
      // A document's own non-page children go to its first page as it is built here: then nothing is left to the page.
      const children = index.childrenOf.get(documentGuid) ?? []
      const leftToPage = options.populate === 'planned' && children.every((guid) => changeMap.get(guid)?.type === 'CANVAS')
      if (!leftToPage) options.outlined?.completeAll()
      const planTake = planTaker(nodeChanges.length, options.populate === 'planned' && options.plansByPlace === true)
      for (const childGuid of children) {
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
          if (builtNow && (leftToPage || !builtNow.has(childGuid))) {
            const plan: PlanEntry[] = []
            const take = planTake(plan)
            for (const entry of index.parents.get(childGuid)?.children ?? []) subtreeOrder(entry, take)
            pagePlans.set(page.id, plan)
            if (builtNow.has(childGuid)) openPageIds.push(page.id)
          } else {
            for (const guid of index.childrenOf.get(childGuid) ?? []) createSubtree(graph, index, context, guidToNodeId, guid, page.id)
          }
        } else {
          const parent = graph.getPages(true)[0]?.id ?? graph.rootId
          createSubtree(graph, index, context, guidToNodeId, childGuid, parent)
        }
      }
    } else {
      options.outlined?.completeAll()
      for (const guid of changeMap.keys()) {
        const parent = parentGuidOf(index, guid)
        if (parent && changeMap.has(parent)) continue
        const page = graph.getPages(true)[0] ?? graph.addPage('Page 1')
        createSubtree(graph, index, context, guidToNodeId, guid, page.id)
      }
    }

    runSteps(componentLinkSteps(graph, guidToNodeId))
    runSteps(variantValueSteps(graph))

    if (lazy) {
      const roots = graph.getPages(true).flatMap((page) => (pagePlans.has(page.id) ? [] : [page.id]))
      // Nothing to fill when every page waits for the page to build it.
      if (roots.length > 0) materializeFigImport(graph, changeMap, guidToNodeId, blobs, roots, context.resolveColor)
      const kept = changesForLaterPages(changeMap)
      const pageChanges = options.populate === 'planned' ? withoutKept(changeMap, kept) : plannedChanges(pagePlans, kept, changeMap)
      registerLazyFigImport(graph, { changeMap: kept, guidToNodeId, blobs, populatedRootIds: new Set(roots), pagePlans, pageChanges, openPageIds })
    } else if (options.populate === undefined) {
      materializeFigImport(graph, changeMap, guidToNodeId, blobs, undefined, context.resolveColor)
    }
  })
  if (graph.getPages(true).length === 0) graph.addPage('Page 1')
  return graph
}

