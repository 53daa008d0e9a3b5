import type { SceneGraph } from '../../model/graph/tree/scene-graph'

// What a graph looked like when its file was opened, for the parts of a document that change
// without a node event (variables, collections) or that a save must never miss (layer order, auto
// layout, page guides). A save compares against it before handing back the opened bytes, and the
// encoder uses it to tell deleted file records from records that were never imported.

interface OpenedState {
  variables: Map<string, string>
  collections: Map<string, string>
  structure: string
  importedIds: Set<string>
}

const states = new WeakMap<SceneGraph, OpenedState>()

const LAYOUT_KEYS = [
  'layoutMode', 'layoutWrap', 'primaryAxisAlign', 'counterAxisAlign', 'primaryAxisSizing', 'counterAxisSizing',
  'itemSpacing', 'counterAxisSpacing', 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft',
  'layoutPositioning', 'layoutGrow', 'layoutAlignSelf',
] as const

function structureKey(graph: SceneGraph): string {
  const parts: string[] = []
  for (const node of graph.getAllNodes()) {
    parts.push(node.id, node.childIds.join(','), JSON.stringify(node.guides), JSON.stringify(LAYOUT_KEYS.map((key) => node[key])))
  }
  return parts.join('\n')
}

function snapshot<T extends { id: string }>(items: Iterable<T>): Map<string, string> {
  return new Map([...items].map((item) => [item.id, JSON.stringify(item)]))
}

export function rememberOpenedState(graph: SceneGraph): void {
  const importedIds = new Set<string>()
  for (const node of graph.getAllNodes()) if (node.source.id) importedIds.add(node.source.id)
  for (const id of graph.variables.keys()) importedIds.add(id)
  for (const id of graph.variableCollections.keys()) importedIds.add(id)
  states.set(graph, {
    variables: snapshot(graph.variables.values()),
    collections: snapshot(graph.variableCollections.values()),
    structure: structureKey(graph),
    importedIds,
  })
}

/** True when variables, collections, layer order, auto layout or guides differ from the opened file. */
export function openedStateChanged(graph: SceneGraph): boolean {
  const state = states.get(graph)
  if (!state) return false
  const same = (now: Map<string, string>, then: Map<string, string>) =>
    now.size === then.size && [...now].every(([id, json]) => then.get(id) === json)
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

/** File record ids the graph held when opened; a record among them that the graph lacks now was deleted. */
export function importedRecordIds(graph: SceneGraph): ReadonlySet<string> {
  return states.get(graph)?.importedIds ?? new Set()
}
