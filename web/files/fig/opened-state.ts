import type { SceneNode } from '../../model/graph/nodes/node-types'
import { createSceneNode } from '../../model/graph/nodes/create-node'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { runSteps } from '../../model/editor/pages/run-in-slices'
import { getLazyFigImport } from './lazy-fig-import'

// What a graph looked like when its file was opened, for the parts of a document that change
// without a node event (variables, collections) or that a save must never miss (layer order, auto
// layout, page guides). A save compares against it before handing back the opened bytes, and the
// encoder uses it to tell deleted file records from records that were never imported.

interface OpenedState {
  variables: Map<string, string>
  collections: Map<string, string>
  /** As text, or as the UTF-8 bytes the decode worker sent, read into text when first compared. */
  structure: string | Uint8Array
  importedIds: Set<string>
}

const states = new WeakMap<SceneGraph, OpenedState>()

/** What a document's nodes looked like when opened. */
export interface OpenedStructure {
  structure: string | Uint8Array
  /** File record ids of the nodes and of the records of pages built later; taken over, not copied. */
  sourceIds: Set<string>
}

const NEW_NODE = createSceneNode(() => '', 'FRAME')

/** Whether every auto-layout field holds the value a new node starts with, as most nodes' do. */
function defaultLayout(node: SceneNode): boolean {
  const d = NEW_NODE
  return (
    node.layoutMode === d.layoutMode && node.layoutWrap === d.layoutWrap && node.primaryAxisAlign === d.primaryAxisAlign &&
    node.counterAxisAlign === d.counterAxisAlign && node.primaryAxisSizing === d.primaryAxisSizing &&
    node.counterAxisSizing === d.counterAxisSizing && node.itemSpacing === d.itemSpacing && node.counterAxisSpacing === d.counterAxisSpacing &&
    node.paddingTop === d.paddingTop && node.paddingRight === d.paddingRight && node.paddingBottom === d.paddingBottom &&
    node.paddingLeft === d.paddingLeft && node.layoutPositioning === d.layoutPositioning && node.layoutGrow === d.layoutGrow &&
    node.layoutAlignSelf === d.layoutAlignSelf
  )
}

// Auto-layout fields read by name and joined by hand: this runs for every node of a document. Nodes
// left at the defaults give an empty part, which no joined part (it holds "|") can be mistaken for.
function layoutKey(node: SceneNode): string {
  if (defaultLayout(node)) return ''
  return `${node.layoutMode}|${node.layoutWrap}|${node.primaryAxisAlign}|${node.counterAxisAlign}|${node.primaryAxisSizing}|${node.counterAxisSizing}|${node.itemSpacing}|${node.counterAxisSpacing}|${node.paddingTop}|${node.paddingRight}|${node.paddingBottom}|${node.paddingLeft}|${node.layoutPositioning}|${node.layoutGrow}|${node.layoutAlignSelf}`
}

/** Nodes read between two pauses of `structureKeySteps`. */
const CHUNK = 2_000

/** `structureKey` in steps, for a page that reads a large document between its other tasks. */
export function* structureKeySteps(graph: SceneGraph): Generator<void, string, void> {
  // Joined a stretch at a time: one join of every part would be a long task of its own.
  const stretches: string[] = []
  let parts: string[] = []
  for (const node of graph.getAllNodes()) {
    const guides = Array.isArray(node.guides) && node.guides.length === 0 ? '[]' : JSON.stringify(node.guides)
    parts.push(node.id, node.childIds.join(','), guides, layoutKey(node))
    if (parts.length === CHUNK * 4) {
      stretches.push(parts.join('\n'))
      parts = []
      yield
    }
  }
  if (parts.length > 0) stretches.push(parts.join('\n'))
  return stretches.join('\n')
}

/** The layer order, auto layout and guides of every node, as one text to compare. */
export function structureKey(graph: SceneGraph): string {
  return runSteps(structureKeySteps(graph))
}

function openedStructureOf(graph: SceneGraph): OpenedStructure {
  const sourceIds = new Set<string>()
  for (const node of graph.getAllNodes()) if (node.source.id) sourceIds.add(node.source.id)
  // The records of pages not built yet are imported too: they become nodes before any save.
  // Those named by place join as their pages are built (`addImportedRecordIds`).
  for (const plan of getLazyFigImport(graph)?.pagePlans.values() ?? []) for (const entry of plan) if (typeof entry === 'string') sourceIds.add(entry)
  return { structure: structureKey(graph), sourceIds }
}

const offered = new WeakMap<SceneGraph, OpenedStructure>()

/**
 * Hands over the structure of a graph read while it was built (the decode worker reads the
 * structure, the page collects the ids as the nodes arrive); the next `rememberOpenedState` of the
 * graph takes it instead of reading the whole graph again in one task.
 */
export function offerOpenedStructure(graph: SceneGraph, structure: OpenedStructure): void {
  offered.set(graph, structure)
}

function snapshot<T extends { id: string }>(items: Iterable<T>): Map<string, string> {
  return new Map([...items].map((item) => [item.id, JSON.stringify(item)]))
}

export function rememberOpenedState(graph: SceneGraph): void {
  const { structure, sourceIds } = offered.get(graph) ?? openedStructureOf(graph)
  offered.delete(graph)
  const importedIds = sourceIds
  for (const id of graph.variables.keys()) importedIds.add(id)
  for (const id of graph.variableCollections.keys()) importedIds.add(id)
  states.set(graph, {
    variables: snapshot(graph.variables.values()),
    collections: snapshot(graph.variableCollections.values()),
    structure,
    importedIds,
  })
}

/** True when variables, collections, layer order, auto layout or guides differ from the opened file. */
export function openedStateChanged(graph: SceneGraph): boolean {
  const state = states.get(graph)
  if (!state) return false
  const same = (now: Map<string, string>, then: Map<string, string>) =>
    now.size === then.size && [...now].every(([id, json]) => then.get(id) === json)
  if (typeof state.structure !== 'string') state.structure = new TextDecoder().decode(state.structure)
  return (
    !same(snapshot(graph.variables.values()), state.variables) ||
    !same(snapshot(graph.variableCollections.values()), state.collections) ||
    structureKey(graph) !== state.structure
  )
}

/** Whether a variable or collection is new or differs from its opened form; true without a record. */
export function variableRecordChanged(graph: SceneGraph, kind: 'variables' | 'collections', id: string): boolean {
  const state = states.get(graph)
  const item = kind === 'variables' ? graph.variables.get(id) : graph.variableCollections.get(id)
  return !state || state[kind].get(id) !== JSON.stringify(item)
}

/** Adds ids of the file's records read as a page left for later is built: they were imported when it opened. */
export function addImportedRecordIds(graph: SceneGraph, ids: readonly string[]): void {
  const imported = states.get(graph)?.importedIds ?? offered.get(graph)?.sourceIds
  if (imported) for (const id of ids) imported.add(id)
}

/** File record ids the graph held when opened; a record among them that the graph lacks now was deleted. */
export function importedRecordIds(graph: SceneGraph): ReadonlySet<string> {
  return states.get(graph)?.importedIds ?? new Set()
}
