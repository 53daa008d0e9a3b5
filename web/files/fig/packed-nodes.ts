import { setOwn } from '../../model/graph/copying/deep-copy'
import { createSceneNode } from '../../model/graph/nodes/create-node'
import type { SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'
import type { NodeChange } from './kiwi-records'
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
function packEntries<V>(entries: readonly [string, V][], writer: PackedWriter, write: (value: V) => void): void {
  writer.code(entries.length)
  for (const [guid, value] of entries) {
    writer.uniqueString(guid)
    write(value)
  }
}

function unpackEntries<V>(reader: PackedReader, into: Map<string, V>, read: () => V): void {
  const count = reader.code()
  for (let i = 0; i < count; i++) {
    const guid = reader.string()
    into.set(guid, read())
  }
}

export function packChanges(entries: readonly [string, NodeChange][], writer: PackedWriter): void {
  packEntries(entries, writer, (change) => writer.value(change))
}

export function unpackChanges(reader: PackedReader, into: Map<string, NodeChange>): void {
  unpackEntries(reader, into, () => reader.value() as NodeChange)
}

/** GUID texts and the node ids they became. */
export function packLinks(entries: readonly [string, string][], writer: PackedWriter): void {
  packEntries(entries, writer, (id) => writer.uniqueString(id))
}

export function unpackLinks(reader: PackedReader, into: Map<string, string>): void {
  unpackEntries(reader, into, () => reader.string())
}

/**
 * A stretch of a page's plan: the page's node id, then its GUIDs in build order, each with its
 * change unless the lazy record's change map holds it already.
 */
// How a planned record travels.
const ABSENT = 0
const DECODED = 1
/** As the place of the record in the file's data, sent once for all plans. */
const STORED = 2

/** A stretch of a page's plan with its records: each by its place in the file where `placeOf` knows it, else decoded. */
export function packPlan(
  pageId: string,
  guids: readonly string[],
  changes: Map<string, NodeChange>,
  writer: PackedWriter,
  placeOf: (guid: string) => number | undefined = () => undefined,
): void {
  writer.uniqueString(pageId)
  writer.code(guids.length)
  for (const guid of guids) {
    writer.uniqueString(guid)
    const place = placeOf(guid)
    const change = place === undefined ? changes.get(guid) : undefined
    if (place !== undefined) {
      writer.code(STORED)
      writer.code(place)
    } else if (change === undefined) writer.code(ABSENT)
    else {
      writer.code(DECODED)
      writer.value(change)
    }
  }
}

/** Adds a stretch of a plan to the plans and changes received so far; the GUIDs also go to `guids`. */
export function unpackPlan(
  reader: PackedReader,
  plans: Map<string, string[]>,
  changes: Map<string, NodeChange>,
  places: Map<string, number>,
  guids: Set<string>,
): void {
  const pageId = reader.string()
  let plan = plans.get(pageId)
  if (!plan) plans.set(pageId, (plan = []))
  const count = reader.code()
  for (let i = 0; i < count; i++) {
    const guid = reader.string()
    plan.push(guid)
    guids.add(guid)
    const how = reader.code()
    if (how === DECODED) changes.set(guid, reader.value() as NodeChange)
    else if (how === STORED) places.set(guid, reader.code())
    else if (how !== ABSENT) throw new Error(MALFORMED)
  }
}
