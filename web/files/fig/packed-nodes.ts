import { setOwn } from '../../model/graph/copying/deep-copy'
import { createSceneNode } from '../../model/graph/nodes/create-node'
import type { SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'
import type { NodeChange } from './kiwi-records'
import type { PlaceOf } from './file-records'
import type { PlanEntry } from './lazy-fig-import'
import { MALFORMED, type PackedReader, type PackedWriter } from './packed-values'
import { finishRebuiltNode } from './serialized-graph'
import { defaultsOf, forEachChangedField } from './sparse-fields'

// Node records and the lazy import's records in packed parts. A node travels as its id, its type and
// the fields that differ from a new node of its type; the page builds the record in one pass.

/** Fields never sent: the id and type lead each record, and text pictures are only made by our own renderer. */
const NOT_SENT: ReadonlySet<string> = new Set(['id', 'type', 'textPicture'])

/** A field named in full rather than by its position among a new node's fields. */
const NAMED = 0xffffffff

export function packNodes(nodes: readonly SceneNode[], writer: PackedWriter): void {
  writer.code(nodes.length)
  let sent = 0
  let defaults: unknown[] = []
  const visit = (key: string, value: unknown, position: number) => {
    if (NOT_SENT.has(key)) return
    if (position < 0) {
      writer.code(NAMED)
      writer.string(key)
      writer.value(value)
    } else {
      writer.code(position)
      writer.valueOver(value, defaults[position])
    }
    sent++
  }
  for (const node of nodes) {
    defaults = defaultsOf(node.type).values
    writer.uniqueString(node.id)
    writer.string(node.type)
    const count = writer.placeholder()
    sent = 0
    forEachChangedField(node, visit)
    writer.patch(count, sent)
  }
}

export function unpackNodes(reader: PackedReader): SceneNode[] {
  const count = reader.code()
  const nodes: SceneNode[] = []
  for (let i = 0; i < count; i++) {
    const id = reader.string()
    const type = reader.string() as SceneNodeType
    const node = createSceneNode(() => id, type)
    const record = node as unknown as Record<string, unknown>
    const keys = defaultsOf(type).keys
    const fields = reader.code()
    for (let k = 0; k < fields; k++) {
      const position = reader.code()
      if (position === NAMED) {
        const key = reader.string()
        setOwn(record, key, reader.value(Object.hasOwn(record, key) ? record[key] : undefined))
        continue
      }
      // A position names one of a new node's own fields, never `__proto__`.
      const key = keys[position]
      if (key === undefined) throw new Error(MALFORMED)
      record[key] = reader.value(record[key])
    }
    nodes.push(finishRebuiltNode(node))
  }
  return nodes
}

/** Entries of a map by GUID text, each value written by `write`. */
function packEntries<V>(entries: readonly [string, V][], writer: PackedWriter, write: (value: V, guid: string) => void): void {
  writer.code(entries.length)
  for (const [guid, value] of entries) {
    writer.uniqueString(guid)
    write(value, guid)
  }
}

function unpackEntries<V>(reader: PackedReader, into: Map<string, V>, read: () => V): void {
  const count = reader.code()
  for (let i = 0; i < count; i++) {
    const guid = reader.string()
    into.set(guid, read())
  }
}

// How a record travels.
const ABSENT = 0
const DECODED = 1
/** As the place of the record in the file's data, sent once for all parts. */
const STORED = 2

/** Changes by GUID text, each by its place in the file's data where `placeOf` knows it, else decoded. */
export function packChanges(entries: readonly [string, NodeChange][], writer: PackedWriter, placeOf: PlaceOf = () => undefined): void {
  packEntries(entries, writer, (change, guid) => {
    const place = placeOf(guid, change)
    writer.code(place === undefined ? DECODED : STORED)
    if (place === undefined) writer.value(change)
    else writer.code(place)
  })
}

/** Adds changes received to `into` in the order sent: each decoded, or as its place in the file's data. True when one is a place. */
export function unpackChanges(reader: PackedReader, into: Map<string, NodeChange | number>): boolean {
  let placed = false
  unpackEntries(reader, into, () => {
    const how = reader.code()
    if (how === DECODED) return reader.value() as NodeChange
    if (how !== STORED) throw new Error(MALFORMED)
    placed = true
    return reader.code()
  })
  return placed
}

/** GUID texts and the node ids they became. */
export function packLinks(entries: readonly [string, string][], writer: PackedWriter): void {
  packEntries(entries, writer, (id) => writer.uniqueString(id))
}

export function unpackLinks(reader: PackedReader, into: Map<string, string>): void {
  unpackEntries(reader, into, () => reader.string())
}

/**
 * A stretch of a page's plan: the page's node id, then each record by its place in the file where
 * `placeOf` knows it (or where the plan names it so already), else by GUID text with its change
 * unless the lazy record's change map holds it.
 */
export function packPlan(
  pageId: string,
  entries: readonly PlanEntry[],
  changes: Map<string, NodeChange>,
  writer: PackedWriter,
  placeOf: PlaceOf = () => undefined,
): void {
  writer.uniqueString(pageId)
  writer.code(entries.length)
  for (const entry of entries) {
    const change = typeof entry === 'number' ? undefined : changes.get(entry)
    const place = typeof entry === 'number' ? entry : placeOf(entry, change)
    if (place !== undefined) {
      writer.code(STORED)
      writer.code(place)
    } else if (typeof entry === 'string') {
      writer.code(change === undefined ? ABSENT : DECODED)
      writer.uniqueString(entry)
      if (change !== undefined) writer.value(change)
    }
  }
}

/**
 * Adds a stretch of a plan to the plans and changes received so far; the GUIDs it names go to
 * `guids`. True when it names records by their place in the file.
 */
export function unpackPlan(reader: PackedReader, plans: Map<string, PlanEntry[]>, changes: Map<string, NodeChange>, guids: Set<string>): boolean {
  const pageId = reader.string()
  let plan = plans.get(pageId)
  if (!plan) plans.set(pageId, (plan = []))
  const count = reader.code()
  let placed = false
  for (let i = 0; i < count; i++) {
    const how = reader.code()
    if (how === STORED) {
      plan.push(reader.code())
      placed = true
      continue
    }
    if (how !== ABSENT && how !== DECODED) throw new Error(MALFORMED)
    const guid = reader.string()
    plan.push(guid)
    guids.add(guid)
    if (how === DECODED) changes.set(guid, reader.value() as NodeChange)
  }
  return placed
}
