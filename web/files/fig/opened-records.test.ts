import { compileSchema, decodeBinarySchema } from 'kiwi-schema'
import { inflateSync } from 'fflate'
import { describe, expect, it } from 'vitest'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildFigFileParts } from './build-fig-file'
import { KeptRecord } from './kept-record'
import { decodeSchemaChunk } from './kiwi-codec'
import { compileKiwiEncoder } from './kiwi-encoder'
import type { NodeChange } from './kiwi-records'
import { buildLargeFigFile } from './large-document'
import { openFigArchive } from './open-fig-archive'
import { readOpenedRecords } from './opened-records'
import { parseFigArchive } from './parse-fig-archive'
import { sceneToNodeChanges } from './scene-to-node-changes'
import { fixture, fixtureNames, hasFixtures } from './test-support'

interface PlainCodec {
  decodeMessage(bytes: Uint8Array): { nodeChanges: NodeChange[] }
  encodeMessage(message: unknown): Uint8Array
}

/** kiwi-schema's own codec of a document's schema chunk, as any reader has it. */
const plainCodec = (schemaDeflated: Uint8Array) => compileSchema(decodeBinarySchema(inflateSync(schemaDeflated))) as PlainCodec

const documents: [string, () => Promise<Uint8Array>][] = [
  ...fixtureNames('fig', '.fig').map((name): [string, () => Promise<Uint8Array>] => [name, async () => fixture(`fig/${name}`)]),
  ['a generated document', () => buildLargeFigFile(600)],
]

/** Renames one layer and moves the last child of its parent to the front. */
function edit(graph: SceneGraph): void {
  const nodes = [...graph.getAllNodes()]
  // Pages are reordered where no layer has siblings.
  const parent = nodes.find((node) => node.type !== 'INSTANCE' && node.id !== graph.rootId && node.childIds.length >= 2) ?? graph.getNode(graph.rootId)
  const [first, ...rest] = graph.getChildren(parent!.id)
  graph.updateNode(first!.id, { name: 'Edited layer' })
  graph.reorderChild(rest.at(-1)!.id, parent!.id, 0)
}

const findEditedLayer = (graph: SceneGraph) => [...graph.getAllNodes()].find((node) => node.name === 'Edited layer')!.id

/** Checks that the saved kiwi data holds, for a plain kiwi-schema decode, the records the full path writes; returns them. */
function expectFullPathRecords(file: Uint8Array, graph: SceneGraph, parts: { schemaDeflated: Uint8Array; kiwiData: Uint8Array }) {
  const parsed = parseFigArchive(file)
  const full = sceneToNodeChanges(graph, { nodeChanges: parsed.nodeChanges, blobs: parsed.blobs })
  const codec = plainCodec(parts.schemaDeflated)
  const message = { type: 'NODE_CHANGES', sessionID: 0, ackID: 0, nodeChanges: full.nodeChanges, ...(full.blobs.length > 0 ? { blobs: full.blobs.map((b) => ({ bytes: b })) } : {}) }
  const written = codec.decodeMessage(parts.kiwiData)
  expect(written).toEqual(codec.decodeMessage(codec.encodeMessage(message)))
  return written
}

describe('saving with the opened file\'s untouched records kept as bytes', () => {
  it.each(documents)('%s: a plain kiwi-schema decode finds the records a full decode and encode writes', async (_, bytes) => {
    const file = await bytes()
    const graph = await openFigArchive(file)
    edit(graph)
    const parts = await buildFigFileParts(graph)
    const records = (await readOpenedRecords(file))!
    const kept = sceneToNodeChanges(graph, records).nodeChanges.filter((change) => change instanceof KeptRecord)
    expect(kept.length).toBeGreaterThan(0)

    const written = expectFullPathRecords(file, graph, parts)
    expect(written.nodeChanges.some((change) => change.name === 'Edited layer')).toBe(true)
  })

  it.each(documents)('%s: a later save, after further edits, still writes what a full decode and encode writes', async (_, bytes) => {
    const file = await bytes()
    const graph = await openFigArchive(file)
    edit(graph)
    await buildFigFileParts(graph)
    // The layer edited before is edited again, and a sibling the first save left alone is renamed.
    const layer = graph.getNode(findEditedLayer(graph))!
    const [moved, ...others] = graph.getChildren(layer.parentId!)
    const sibling = others.find((child) => child.id !== layer.id) ?? moved!
    graph.updateNode(layer.id, { name: 'Edited again', opacity: 0.5 })
    graph.updateNode(sibling.id, { name: 'Renamed later' })
    const written = expectFullPathRecords(file, graph, await buildFigFileParts(graph))
    const names = written.nodeChanges.map((change) => change.name)
    expect(names).toContain('Edited again')
    expect(names).toContain('Renamed later')
    expect(names).not.toContain('Edited layer')
  })

  it('an instance whose inner layer was edited is written anew, with the edit, not kept as its bytes', async () => {
    const file = await buildLargeFigFile(600)
    const graph = await openFigArchive(file)
    const instance = [...graph.getAllNodes()].find((node) => node.type === 'INSTANCE' && node.childIds.length > 0)!
    const inner = graph.getChildren(instance.id).at(-1)!
    graph.updateNode(inner.id, { name: 'Edited inside' })
    const records = (await readOpenedRecords(file))!
    const kept = sceneToNodeChanges(graph, records).nodeChanges.filter((change) => change instanceof KeptRecord)
    expect(kept.some((change) => change === records.asIs(records.indexOf(instance.source.id!)))).toBe(false)
    expectFullPathRecords(file, graph, await buildFigFileParts(graph))
  })

  it.skipIf(!hasFixtures)('refuses to write a kept record with an encoder of another schema', async () => {
    const file = fixture(`fig/${fixtureNames('fig', '.fig')[0]}`)
    const records = (await readOpenedRecords(file))!
    const record = records.asIs(records.listed.findIndex((entry) => records.asIs(records.indexOf(entry.id)) instanceof KeptRecord))
    expect(record).toBeInstanceOf(KeptRecord)
    const message = { type: 'NODE_CHANGES', sessionID: 0, ackID: 0, nodeChanges: [record] }
    const schema = decodeSchemaChunk(records.schemaChunk)
    expect(() => compileKiwiEncoder(schema).encodeMessage(message)).toThrow('schema it was read with')
    const bytes = compileKiwiEncoder(schema, records.schemaChunk).encodeMessage(message)
    expect(plainCodec(records.schemaChunk).decodeMessage(bytes).nodeChanges).toHaveLength(1)
  })
})
