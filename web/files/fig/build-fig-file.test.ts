import { compileSchema, decodeBinarySchema } from 'kiwi-schema'
import { inflateSync, unzipSync } from 'fflate'
import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildFigFile, buildFigFileParts } from './build-fig-file'
import { guidToText, type NodeChange } from './kiwi-records'
import { openFigArchive } from './open-fig-archive'
import { registerOpenedBytes } from './opened-bytes'
import { parseFigArchive } from './parse-fig-archive'
import { fixture, fixtureNames } from './test-support'
import { buildLargeFigFile } from './large-document'
import { nextTask } from '../../model/editor/pages/run-in-slices'
import { createCollection, createVariable } from '../../model/graph/variables/variables'

const files = fixtureNames('fig', '.fig')

/** Decodes kiwi data with the document's own schema by a plain kiwi-schema compile, as any reader would. */
function plainDecode(schemaDeflated: Uint8Array, kiwiData: Uint8Array): NodeChange[] {
  const codec = compileSchema(decodeBinarySchema(inflateSync(schemaDeflated))) as { decodeMessage(b: Uint8Array): { nodeChanges: NodeChange[] } }
  return codec.decodeMessage(kiwiData).nodeChanges
}

const byGuid = (changes: NodeChange[]) => new Map(changes.map((c) => [guidToText(c.guid)!, c]))

/** The first page or frame with at least two children, for edits that need siblings. */
function firstEditableNodes(graph: SceneGraph) {
  const parents = graph.getPages().flatMap((page) => [page, ...graph.flattenTree(page.id).map((entry) => entry.node)])
  const page = parents.find((node) => node.type !== 'INSTANCE' && graph.getChildren(node.id).length >= 2) ?? graph.getPages()[0]!
  return { page, children: graph.getChildren(page.id) }
}

describe.skipIf(files.length === 0)('writing the real files', () => {
  it.each(files)('%s opened and written back untouched is byte-identical', async (name) => {
    const bytes = fixture(`fig/${name}`)
    const graph = await openFigArchive(bytes)
    expect(await buildFigFile(graph)).toEqual(bytes)
  })

  it.each(files)('%s forced through the encoder decodes to the same node changes, field by field', async (name) => {
    const bytes = fixture(`fig/${name}`)
    const graph = await openFigArchive(bytes)
    // A change that is undone leaves the document as opened but the opened bytes given up.
    const { children } = firstEditableNodes(graph)
    const first = children[0]!
    const before = first.name
    graph.updateNode(first.id, { name: `${before}!` })
    graph.updateNode(first.id, { name: before })
    first.source.editedFields = []
    const parts = await buildFigFileParts(graph)
    const written = byGuid(plainDecode(parts.schemaDeflated, parts.kiwiData))
    const original = parseFigArchive(bytes).nodeChanges
    expect(written.size).toBe(original.length)
    for (const change of original) expect(written.get(guidToText(change.guid)!)).toEqual(change)
  })

  it.each(files)('%s keeps every edit and the unknown fields of untouched nodes', async (name) => {
    const bytes = fixture(`fig/${name}`)
    const original = byGuid(parseFigArchive(bytes).nodeChanges)
    const graph = await openFigArchive(bytes)
    const { page, children } = firstEditableNodes(graph)
    // A file without siblings anywhere gets a second layer of its own to reorder.
    const [a, b, untouched] = children.length >= 2 ? children : [children[0]!, graph.createNode('RECTANGLE', page.id), undefined]
    graph.updateNode(a!.id, { name: 'Renamed layer', fills: [{ type: 'SOLID', color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }] })
    graph.reorderChild(b!.id, page.id, 0)
    const added = graph.addPage('Added page')
    graph.updateNode(added.id, { guides: [{ id: 'g1', axis: 'x', position: 120 }] })
    const collection = createCollection(graph, 'Brand')
    const variable = createVariable(graph, 'Spacing', 'FLOAT', collection.id, 4)
    variable.valuesByMode[collection.defaultModeId] = 8

    const archive = await buildFigFile(graph)
    const entries = unzipSync(archive)
    expect(Object.keys(entries)).toEqual(expect.arrayContaining(['canvas.fig', 'thumbnail.png', 'meta.json']))
    const parsed = parseFigArchive(archive)
    const changes = plainDecode(parsed.figSchemaDeflated, (await buildFigFileParts(graph)).kiwiData)
    const written = byGuid(changes)

    const renamed = written.get(a!.source.id!)!
    expect(renamed.name).toBe('Renamed layer')
    expect((renamed.fillPaints as { color: unknown }[])[0]!.color).toEqual({ r: 1, g: 0, b: 0, a: 1 })
    const changeOf = (n: typeof a) => (n!.source.id ? written.get(n!.source.id) : changes.find((c) => c.name === n!.name && !original.has(guidToText(c.guid)!)))
    expect(changeOf(b)!.parentIndex!.position! < changeOf(a)!.parentIndex!.position!).toBe(true)
    const newPage = changes.find((c) => c.type === 'CANVAS' && c.name === 'Added page')!
    expect(newPage.guides).toEqual([{ axis: 'X', offset: 120 }])
    const spacing = changes.find((c) => c.type === 'VARIABLE' && c.name === 'Spacing')!
    expect(JSON.stringify(spacing.variableDataValues)).toContain('"floatValue":8')
    // A move before the first sibling can renumber the siblings' positions; nothing else may change.
    const withoutPosition = (c: NodeChange | undefined) => ({ ...c, parentIndex: { ...c?.parentIndex, position: undefined } })
    if (untouched?.source.id) {
      expect(withoutPosition(written.get(untouched.source.id))).toEqual(withoutPosition(original.get(untouched.source.id)))
    }

    const reopened = await openFigArchive(archive)
    const reopenedParent = [...reopened.getAllNodes()].find((n) => n.source.id === page.source.id)!
    const names = reopened.getChildren(reopenedParent.id).map((n) => n.name)
    expect(names.indexOf(b!.name)).toBeLessThan(names.indexOf('Renamed layer'))
    const reopenedAdded = reopened.getPages().find((p) => p.name === 'Added page')!
    expect(reopenedAdded.guides.map((g) => [g.axis, g.position])).toEqual([['x', 120]])
    expect(Object.values([...reopened.variables.values()].find((v) => v.name === 'Spacing')!.valuesByMode)).toEqual([8])
  })
})

describe('saving a changed document', () => {
  it.each([
    ['a variable value', (g: SceneGraph) => {
      const c = createCollection(g, 'C')
      createVariable(g, 'V', 'FLOAT', c.id, 1)
    }, (g: SceneGraph) => {
      const v = [...g.variables.values()][0]!
      v.valuesByMode[Object.keys(v.valuesByMode)[0]!] = 2
    }],
    ['page guides', () => {}, (g: SceneGraph) => { g.getPages()[0]!.guides = [{ id: 'x', axis: 'y', position: 3 }] }],
    ['layer order', (g: SceneGraph) => {
      const page = g.getPages()[0]!
      g.createNode('RECTANGLE', page.id)
      g.createNode('RECTANGLE', page.id)
    }, (g: SceneGraph) => g.getPages()[0]!.childIds.reverse()],
  ])('never hands back the opened bytes after %s changed without a node event', async (_, setUp, change) => {
    const graph = new SceneGraph()
    setUp(graph)
    const opened = Uint8Array.of(1, 2, 3)
    registerOpenedBytes(graph, async () => opened)
    change(graph)
    const written = await buildFigFile(graph)
    expect(written).not.toEqual(opened)
    expect(Object.keys(unzipSync(written))).toEqual(['canvas.fig', 'thumbnail.png', 'meta.json'])
  })

  it('writes without the opened file when its worker never answers', async () => {
    const graph = new SceneGraph()
    registerOpenedBytes(graph, () => new Promise(() => {}))
    const written = await buildFigFile(graph, { openedBytesTimeoutMs: 10 })
    expect(Object.keys(unzipSync(written))).toContain('canvas.fig')
  })

  it('builds the pages left for later in slices that leave the page its turns, and writes every one', async () => {
    const file = await buildLargeFigFile(20_000)
    const graph = await openFigArchive(file, { populate: 'first-page' })
    graph.updateNode(graph.getChildren(graph.getPages()[0]!.id)[0]!.id, { name: 'Edited' })
    const unbuilt = () => graph.getPages(true).filter((page) => page.childIds.length === 0).length
    const before = unbuilt()
    let unbuiltAtTurn = -1
    const turn = nextTask().then(() => (unbuiltAtTurn = unbuilt()))
    const parts = await buildFigFileParts(graph)
    await turn
    expect(before).toBeGreaterThan(1)
    expect(unbuiltAtTurn).toBeGreaterThan(0)
    expect(plainDecode(parts.schemaDeflated, parts.kiwiData)).toHaveLength(parseFigArchive(file).nodeChanges.length)
  })
})

