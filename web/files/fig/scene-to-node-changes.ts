import type { SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { Color } from '../../model/graph/nodes/basic-types'
import { DEFAULT_PAGE_COLOR } from '../../model/graph/nodes/editor-constants'
import type { Variable, VariableValue } from '../../model/graph/variables/variable-types'
import { guidToText, type KiwiGUID, type NodeChange } from './kiwi-records'
import { parseGuidText } from './import/kiwi-values'
import { writeSceneFields } from './node-change-fields'
import { writeVectorGeometry } from './vector-geometry-record'
import { writeDocumentLibraryRecords, writeLibrarySource } from './library-records'
import { createComponentRecordWriter, hasComponentFields, leavesKeptRecord, type WrittenNode } from './component-records'
import { KeptRecord } from './kept-record'
import { listedRecordSource, recordOf, type RecordSource } from './original-records'
import { importedRecordIds, variableRecordChanged } from './opened-state'
import { writeVariableBindings } from './variable-binding-records'
import { runSteps, type Step } from '../../model/editor/pages/run-in-slices'

/** The file a document was opened from, as decoded: its records are the base of every kept node. */
export interface OriginalRecords {
  nodeChanges: NodeChange[]
  blobs: Uint8Array[]
}

export interface EncodedNodeChanges {
  nodeChanges: NodeChange[]
  blobs: Uint8Array[]
}

/** Node changes where untouched records of the opened file may stand as their own bytes. */
export interface EncodedRecords {
  nodeChanges: (NodeChange | KeptRecord)[]
  blobs: Uint8Array[]
}

const TYPE_IN_FILE: Partial<Record<SceneNodeType, string>> = {
  GROUP: 'FRAME',
  COMPONENT: 'SYMBOL',
  COMPONENT_SET: 'FRAME',
  POLYGON: 'REGULAR_POLYGON',
}
const KEPT_TYPES = new Set([
  'CANVAS', 'FRAME', 'RECTANGLE', 'ROUNDED_RECTANGLE', 'ELLIPSE', 'TEXT', 'LINE', 'STAR', 'VECTOR',
  'BOOLEAN_OPERATION', 'SECTION', 'INSTANCE', 'CONNECTOR', 'SHAPE_WITH_TEXT',
])

/** Nodes written between two steps. */
const NODES_PER_STEP = 64

interface PendingNode {
  node: SceneNode
  parentGuid: string
  position: string
  session: number
}

const VECTOR_GEOMETRY_FIELDS: ReadonlySet<string> = new Set(['vectorNetwork', 'fillGeometry', 'strokeGeometry'])

/** The i-th sibling position: "!" … "~", then "~!" …, so positions sort in sibling order. */
export function fractionalPosition(index: number): string {
  return '~'.repeat(Math.floor(index / 94)) + String.fromCharCode(33 + (index % 94))
}

/** Fields of a file record that belong to its old type once the node has another. */
const RETYPE_STALE = [
  'symbolData', 'derivedSymbolData', 'componentPropAssignments', 'componentPropDefs', 'variantPropSpecs', 'isStateGroup', 'resizeToFit',
]

const COMPONENT_KINDS: ReadonlySet<string> = new Set(['COMPONENT', 'COMPONENT_SET', 'INSTANCE'])
const componentKind = (type: string) => (COMPONENT_KINDS.has(type) ? type : 'OTHER')

const guid = (text: string): KiwiGUID => parseGuidText(text) ?? { sessionID: 0, localID: 0 }

/** A position that sorts strictly between `lo` and `hi` (either may be open), or null when none is short enough. */
export function positionBetween(lo: string | null, hi: string | null): string | null {
  let low = lo
  let high = hi
  let out = ''
  for (let i = 0; i < 64; i++) {
    const a = low === null || i >= low.length ? 32 : low.charCodeAt(i)
    const b = high === null ? 127 : i < high.length ? high.charCodeAt(i) : 32
    if (b - a > 1) return out + String.fromCharCode((a + b) >> 1)
    const c = Math.max(a, 33)
    if (c > b) return null
    out += String.fromCharCode(c)
    if (c > a) low = null
    if (c < b) high = null
    if (low === null && (high === null || out < high)) return out
  }
  return null
}

/** Indices of a longest strictly increasing run of keys (nulls never belong to it). */
function longestIncreasing(keys: (string | null)[]): Set<number> {
  const tails: number[] = []
  const previous = new Array<number>(keys.length).fill(-1)
  keys.forEach((key, i) => {
    if (key === null) return
    let lo = 0
    let hi = tails.length
    while (lo < hi) {
      const mid = (lo + hi) >> 1
      if (keys[tails[mid]!]! < key) lo = mid + 1
      else hi = mid
    }
    if (lo > 0) previous[i] = tails[lo - 1]!
    tails[lo] = i
  })
  const out = new Set<number>()
  for (let i = tails.at(-1) ?? -1; i >= 0; i = previous[i]!) out.add(i)
  return out
}

/** Whether every child keeps a position and they still sort in the scene's order: nothing moved. */
function stillSorted(keys: (string | null)[]): keys is string[] {
  for (let i = 0; i < keys.length; i++) {
    const key = keys[i]!
    if (key === null || (i > 0 && !(keys[i - 1]! < key))) return false
  }
  return true
}

/**
 * Sibling positions in the scene's order. Kept positions stay wherever they still sort; only moved
 * or new children get new ones between their neighbours, else every child is numbered afresh.
 */
function siblingPositions(children: SceneNode[]): string[] {
  const kept = children.map((child) => child.source.orderKey)
  if (stillSorted(kept)) return kept
  const stays = longestIncreasing(kept)
  const out: string[] = []
  for (let i = 0; i < children.length; i++) {
    if (stays.has(i)) {
      out.push(kept[i]!)
      continue
    }
    let next = i + 1
    while (next < children.length && !stays.has(next)) next++
    const position = positionBetween(out.at(-1) ?? null, next < children.length ? kept[next]! : null)
    if (position === null) return children.map((_, j) => fractionalPosition(j))
    out.push(position)
  }
  return out
}

class GuidAllocator {
  private taken = new Set<string>()
  /** Ids of the opened records taken, by the records' index: most ids of a save are theirs. */
  private takenRecords: Uint8Array
  private counter: number

  constructor(private readonly records: RecordSource | null) {
    // Fresh local ids start past every record's, so that no fresh id is ever a record's.
    this.counter = (records?.highestLocalId ?? 1) + 1
    this.takenRecords = new Uint8Array(records?.listed.length ?? 0)
  }

  /** The wanted id when it is free, else a fresh one in `session`; `index` is the record the wanted id is of, or -1. */
  claim(wanted: string | null, session: number, index = recordIndex(this.records, wanted)): string {
    if (wanted !== null && index >= 0) {
      if (!this.takenRecords[index] && (this.records!.wellFormedIds || parseGuidText(wanted))) {
        this.takenRecords[index] = 1
        return wanted
      }
    } else if (wanted && parseGuidText(wanted) && !this.taken.has(wanted)) {
      this.taken.add(wanted)
      return wanted
    }
    let fresh: string
    do fresh = `${session}:${this.counter++}`
    while (this.taken.has(fresh))
    this.taken.add(fresh)
    return fresh
  }
}

/** The index of the opened record of an id, or -1. */
const recordIndex = (records: RecordSource | null, id: string | null) => (id !== null && records ? records.indexOf(id) : -1)

function newNodeChange(node: SceneNode): NodeChange {
  const type = TYPE_IN_FILE[node.type] ?? (KEPT_TYPES.has(node.type) ? node.type : 'RECTANGLE')
  const change: NodeChange = { type, phase: 'CREATED', strokeWeight: 1, strokeAlign: 'CENTER', strokeJoin: 'MITER' }
  if (node.type === 'GROUP') change.resizeToFit = true
  if (node.type === 'CANVAS') {
    Object.assign(change, {
      pageType: 'DESIGN', backgroundOpacity: 1, backgroundColor: { ...DEFAULT_PAGE_COLOR }, backgroundEnabled: true,
    })
    if (node.internalOnly) change.internalOnly = true
  }
  writeSceneFields(node, change, null)
  if (node.type === 'CANVAS') delete change.fillPaints
  return change
}

function variableData(value: VariableValue, type: string, guidOf: (id: string) => KiwiGUID) {
  if (typeof value === 'object' && 'aliasId' in value) {
    return { value: { alias: { guid: guidOf(value.aliasId) } }, dataType: 'ALIAS', resolvedDataType: type }
  }
  if (type === 'COLOR') return { value: { colorValue: { ...(value as Color) } }, dataType: 'COLOR', resolvedDataType: type }
  if (type === 'BOOLEAN') return { value: { boolValue: value === true }, dataType: 'BOOLEAN', resolvedDataType: type }
  if (type === 'STRING') {
    const text = typeof value === 'string' ? value : JSON.stringify(value)
    return { value: { textValue: text }, dataType: 'STRING', resolvedDataType: type }
  }
  return { value: { floatValue: Number(value) }, dataType: 'FLOAT', resolvedDataType: 'FLOAT' }
}

const resolvedType = (variable: Variable) =>
  variable.type === 'COLOR' || variable.type === 'BOOLEAN' || variable.type === 'STRING' ? variable.type : 'FLOAT'

/**
 * Encodes a graph as the node changes of one document. Records that came from the opened file start
 * from the file's own record, so every field the editor does not model is kept; the scene's fields
 * that were edited since are written over it, and new records are built from the scene.
 */
export function sceneToNodeChanges(graph: SceneGraph, original: OriginalRecords | null): EncodedNodeChanges
export function sceneToNodeChanges(graph: SceneGraph, original: OriginalRecords | RecordSource | null): EncodedRecords
export function sceneToNodeChanges(graph: SceneGraph, original: OriginalRecords | RecordSource | null): EncodedRecords {
  return runSteps(sceneToNodeChangesSteps(graph, original))
}

/** `sceneToNodeChanges` in steps of a few nodes each; the graph must not change between them. */
export function* sceneToNodeChangesSteps(graph: SceneGraph, original: OriginalRecords | RecordSource | null): Generator<Step, EncodedRecords, void> {
  const records = original && 'nodeChanges' in original ? listedRecordSource(original.nodeChanges, original.blobs) : original
  const guids = new GuidAllocator(records)
  // The file's blobs keep their indices; edited geometry appends its own.
  const blobs = [...(records?.blobs ?? [])]
  const out: (NodeChange | KeptRecord)[] = []
  // Emitted ids of opened records by their index, others by their text.
  const emittedRecords = new Uint8Array(records?.listed.length ?? 0)
  const emittedOthers = new Set<string>()
  const isEmitted = (id: string, index = recordIndex(records, id)) => (index >= 0 ? emittedRecords[index] === 1 : emittedOthers.has(id))
  // Which node each record's id was written for (by the record's index), and the ids of nodes
  // written under any other id: most nodes of an opened document are written as their own record.
  const ownRecordNodes = new Array<SceneNode | null>(records?.listed.length ?? 0).fill(null)
  const otherGuids = new Map<string, string>()
  const wroteNode = (node: SceneNode, id: string, ownIndex: number) => {
    if (ownIndex >= 0) ownRecordNodes[ownIndex] = node
    else otherGuids.set(node.id, id)
  }
  const writtenGuid = (nodeId: string): string | undefined => {
    const other = otherGuids.get(nodeId)
    if (other !== undefined) return other
    const node = graph.getNode(nodeId)
    const index = recordIndex(records, node?.source.id ?? null)
    return index >= 0 && ownRecordNodes[index] === node ? node!.source.id! : undefined
  }
  const componentNodes: WrittenNode[] = []
  /** Records whose bindings are written once the variables have their GUIDs. */
  const bindingNodes: { node: SceneNode; change: NodeChange }[] = []

  const emit = (change: NodeChange | KeptRecord, id: string, index = recordIndex(records, id)) => {
    out.push(change)
    if (index >= 0) emittedRecords[index] = 1
    else emittedOthers.add(id)
  }

  /** Nodes still to write, the next one last: the walk writes every node before its subtree, in the scene's order. */
  const toWrite: PendingNode[] = []
  const encodeChildren = (node: SceneNode, id: string) => {
    if (node.type === 'INSTANCE') return
    const children: SceneNode[] = []
    for (const childId of node.childIds) {
      const child = graph.getNode(childId)
      if (child && !child.internalOnly) children.push(child)
    }
    const positions = siblingPositions(children)
    for (let i = children.length - 1; i >= 0; i--) {
      const child = children[i]!
      toWrite.push({ node: child, parentGuid: id, position: positions[i]!, session: child.type === 'CANVAS' ? 0 : 1 })
    }
  }

  /** The file's own bytes of a record the save leaves as it was, if it is one. */
  const untouched = (node: SceneNode, index: number, parentGuid: string, position: string): KeptRecord | null => {
    if (node.source.editedFields.length > 0 || node.librarySource || node.type === 'CANVAS') return null
    if (componentKind(records!.sceneTypeAt(index)) !== componentKind(node.type) || !leavesKeptRecord(graph, node)) return null
    return records!.keptAt(index, parentGuid, position)
  }

  const encodeNode = (node: SceneNode, parentGuid: string, position: string, session: number) => {
    const index = node.source.id !== null && records !== null ? records.indexOf(node.source.id) : -1
    const id = guids.claim(node.source.id, session, index)
    const ownRecord = index >= 0 && id === node.source.id
    const kept = ownRecord ? untouched(node, index, parentGuid, position) : null
    if (kept) {
      emit(kept, id, index)
      wroteNode(node, id, index)
      return encodeChildren(node, id)
    }
    const fromFile = index >= 0 ? records!.recordAt(index) : undefined
    // A node that became or stopped being a component or an instance is written anew.
    const retyped = fromFile !== undefined && componentKind(records!.sceneTypeAt(index)) !== componentKind(node.type)
    let change: NodeChange
    if (fromFile && !retyped) {
      change = { ...fromFile }
      writeSceneFields(node, change, ownRecord ? node.source.editedFields : null)
    } else {
      change = { ...fromFile }
      for (const key of RETYPE_STALE) delete change[key]
      Object.assign(change, newNodeChange(node))
    }
    writeLibrarySource(node, change)
    if (!fromFile || retyped || !ownRecord || node.source.editedFields.some((field) => VECTOR_GEOMETRY_FIELDS.has(field))) writeVectorGeometry(node, change, blobs)
    change.guid = guid(id)
    if (parentGuid !== '') change.parentIndex = { guid: guid(parentGuid), position }
    emit(change, id, ownRecord ? index : -1)
    wroteNode(node, id, ownRecord ? index : -1)
    if (hasComponentFields(node)) componentNodes.push({ node, change, fresh: !fromFile || retyped })
    const bindingsEdited = !ownRecord || retyped || node.source.editedFields.some((field) => field === 'boundVariables' || field === 'pluginData')
    if (bindingsEdited && Object.keys(node.boundVariables).length > 0) bindingNodes.push({ node, change })
    encodeChildren(node, id)
  }

  const root = graph.getNode(graph.rootId)
  if (root) {
    const rootRecord = recordOf(records, '0:0')
    const document: NodeChange = rootRecord
      ? { ...rootRecord }
      : {
          type: 'DOCUMENT', name: 'Document', visible: true, opacity: 1, phase: 'CREATED',
          transform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 }, strokeWeight: 1, strokeAlign: 'CENTER',
          strokeJoin: 'MITER',
        }
    // The colour space can change after opening; the file's own record would keep the old one.
    document.documentColorProfile = graph.documentColorSpace === 'display-p3' ? 'DISPLAY_P3' : 'SRGB'
    writeDocumentLibraryRecords(graph, document)
    document.guid = { sessionID: 0, localID: 0 }
    guids.claim('0:0', 0)
    emit(document, '0:0')
    const pages = graph.getPages(true)
    const positions = siblingPositions(pages)
    for (let i = pages.length - 1; i >= 0; i--) toWrite.push({ node: pages[i]!, parentGuid: '0:0', position: positions[i]!, session: 0 })
  }
  for (let written = 1; toWrite.length > 0; written++) {
    const { node, parentGuid, position, session } = toWrite.pop()!
    encodeNode(node, parentGuid, position, session)
    if (written % NODES_PER_STEP === 0) yield
  }

  const components = createComponentRecordWriter({
    graph,
    nodeGuid: (nodeId) => {
      const text = writtenGuid(nodeId)
      return text === undefined ? null : guid(text)
    },
    freshGuid: () => guid(guids.claim(null, 1)),
    sortPosition: fractionalPosition,
  })
  for (const written of componentNodes) components.write(written)

  const internal = internalCanvasGuid(graph, out, guids, emit)
  const variableIds = encodeVariables(graph, records, internal, guids, emit)
  for (const { node, change } of bindingNodes) writeVariableBindings(graph, node, change, (id) => guid(variableIds.get(id) ?? id))

  // Records the graph never imported (kinds the editor does not model) stay, under a kept parent.
  const imported = importedRecordIds(graph)
  let added = true
  const pending: number[] = []
  records?.listed.forEach((record, index) => {
    if (!emittedRecords[index] && !isEmitted(record.id) && !imported.has(record.id)) pending.push(index)
  })
  while (added) {
    added = false
    for (const index of pending) {
      const { id, parent } = records!.listed[index]!
      if (isEmitted(id) || (parent && !isEmitted(parent))) continue
      guids.claim(id, 1)
      emit(records!.asIs(index), id)
      added = true
    }
  }
  return { nodeChanges: out, blobs }
}

/** The canvas variables hang under: the last internal page, or a new "Internal Only Canvas". */
function internalCanvasGuid(
  graph: SceneGraph,
  out: (NodeChange | KeptRecord)[],
  guids: GuidAllocator,
  emit: (change: NodeChange, id: string) => void,
): string {
  // Pages are never kept as bytes.
  const canvases = out.filter((change): change is NodeChange => !(change instanceof KeptRecord) && change.type === 'CANVAS')
  const existing = [...canvases].reverse().find((change) => change.internalOnly === true)
  if (existing) return guidToText(existing.guid)!
  if (graph.variableCollections.size === 0) return ''
  const id = guids.claim(null, 0)
  emit(
    {
      guid: guid(id), parentIndex: { guid: { sessionID: 0, localID: 0 }, position: fractionalPosition(canvases.length) },
      type: 'CANVAS', name: 'Internal Only Canvas', visible: true, opacity: 1, phase: 'CREATED',
      transform: { m00: 1, m01: 0, m02: 0, m10: 0, m11: 1, m12: 0 }, strokeWeight: 1, strokeAlign: 'CENTER',
      strokeJoin: 'MITER', pageType: 'DESIGN', backgroundOpacity: 1, backgroundEnabled: true, internalOnly: true,
      backgroundColor: { ...DEFAULT_PAGE_COLOR },
    },
    id,
  )
  return id
}

/** Ids of variables, collections and modes as GUIDs: file ids kept when free, others given fresh ones. */
function variableGuids(graph: SceneGraph, guids: GuidAllocator): Map<string, string> {
  const out = new Map<string, string>()
  const claim = (id: string) => out.has(id) || out.set(id, guids.claim(id, 0))
  for (const collection of graph.variableCollections.values()) {
    claim(collection.id)
    for (const mode of collection.modes) claim(mode.modeId)
  }
  for (const variable of graph.variables.values()) claim(variable.id)
  return out
}

function encodeVariables(
  graph: SceneGraph,
  records: RecordSource | null,
  internal: string,
  guids: GuidAllocator,
  emit: (change: NodeChange, id: string) => void,
): Map<string, string> {
  const ids = variableGuids(graph, guids)
  const guidOf = (id: string) => guid(ids.get(id) ?? id)
  let collectionIndex = 0
  for (const collection of graph.variableCollections.values()) {
    const id = ids.get(collection.id)!
    const kept = id === collection.id ? recordOf(records, id) : undefined
    const changed = !kept || variableRecordChanged(graph, 'collections', collection.id)
    emit(
      changed
        ? {
            ...(kept ?? { phase: 'CREATED', strokeAlign: 'CENTER', strokeJoin: 'BEVEL', type: 'VARIABLE_SET' }),
            guid: guid(id),
            parentIndex: kept?.parentIndex ?? { guid: guid(internal), position: fractionalPosition(collectionIndex) },
            name: collection.name,
            variableSetModes: collection.modes.map((mode, i) => ({ id: guidOf(mode.modeId), name: mode.name, sortPosition: fractionalPosition(i) })),
          }
        : kept,
      id,
    )
    collectionIndex++
    collection.variableIds.forEach((variableId, index) => {
      const variable = graph.variables.get(variableId)
      if (!variable) return
      const own = ids.get(variable.id)!
      const keptVariable = own === variable.id ? recordOf(records, own) : undefined
      if (keptVariable && !variableRecordChanged(graph, 'variables', variable.id)) return emit(keptVariable, own)
      const type = resolvedType(variable)
      const change: NodeChange = {
        ...(keptVariable ?? { phase: 'CREATED', strokeAlign: 'CENTER', strokeJoin: 'BEVEL', type: 'VARIABLE', variableScopes: ['ALL_SCOPES'] }),
        guid: guid(own),
        parentIndex: keptVariable?.parentIndex ?? { guid: guid(internal), position: fractionalPosition(index) },
        name: variable.name,
        variableSetID: { guid: guid(id) },
        variableResolvedType: type,
        variableDataValues: {
          entries: Object.entries(variable.valuesByMode).map(([modeId, value]) => ({
            modeID: guidOf(modeId),
            variableData: variableData(value, type, guidOf),
          })),
        },
      }
      if (variable.key !== undefined) change.key = variable.key
      if (variable.version !== undefined) change.version = variable.version
      emit(change, own)
    })
  }
  return ids
}
