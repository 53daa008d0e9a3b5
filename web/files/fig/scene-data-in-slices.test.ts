import { compileSchema } from 'kiwi-schema'
import { describe, expect, it } from 'vitest'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { FIG_SCHEMA, initFigCodec } from './fig-schema'
import { guidToText, type NodeChange } from './kiwi-records'
import { sceneDataInSlices } from './scene-data-in-slices'

const library = compileSchema(FIG_SCHEMA) as { decodeMessage(bytes: Uint8Array): { nodeChanges: NodeChange[] } }

/** Two frames of many rectangles each, so that writing them takes many steps. */
function twoFrames() {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!
  const [first, second] = ['First', 'Second'].map((name) => graph.createNode('FRAME', page.id, { name }))
  for (let i = 0; i < 300; i++) graph.createNode('RECTANGLE', first!.id, { name: `First ${i}` })
  for (let i = 0; i < 300; i++) graph.createNode('RECTANGLE', second!.id, { name: `Second ${i}` })
  return { graph, first: first!, second: second! }
}

function written(data: Uint8Array) {
  const records = library.decodeMessage(data).nodeChanges
  const named = (name: string) => records.filter((record) => record.name === name)
  const parentOf = (record: NodeChange) => records.find((other) => guidToText(other.guid) === guidToText(record.parentIndex?.guid))
  return { records, named, parentOf }
}

describe('writing the scene in slices', () => {
  it('writes every node across many slices', async () => {
    const { graph } = twoFrames()
    const codec = await initFigCodec()
    let turns = 0
    const data = await sceneDataInSlices(graph, null, codec, { sliceMs: 0, yieldToPage: async () => void turns++ })
    expect(turns).toBeGreaterThan(5)
    const { records, named } = written(data)
    expect(records.filter((record) => record.type === 'ROUNDED_RECTANGLE' || record.type === 'RECTANGLE')).toHaveLength(600)
    expect(named('Second 299')).toHaveLength(1)
  })

  // Without starting again, a node moved from a part not written yet into one written already would be lost.
  it.each<[string, (graph: SceneGraph, nodes: ReturnType<typeof twoFrames>) => void, (out: ReturnType<typeof written>) => void]>([
    [
      'a node moved into a frame written already',
      (graph, { first, second }) => graph.reparentNode(graph.getChildren(second.id).at(-1)!.id, first.id),
      ({ named, parentOf }) => {
        expect(named('Second 299')).toHaveLength(1)
        expect(parentOf(named('Second 299')[0]!)?.name).toBe('First')
      },
    ],
    [
      'a node renamed after it was written',
      (graph, { first }) => graph.updateNode(graph.getChildren(first.id)[0]!.id, { name: 'Renamed' }),
      ({ named }) => {
        expect(named('First 0')).toHaveLength(0)
        expect(named('Renamed')).toHaveLength(1)
      },
    ],
  ])('writes the scene as it ends when it changes between slices: %s', async (_, edit, check) => {
    const nodes = twoFrames()
    const codec = await initFigCodec()
    let turns = 0
    const data = await sceneDataInSlices(nodes.graph, null, codec, {
      sliceMs: 0,
      yieldToPage: async () => {
        if (++turns === 3) edit(nodes.graph, nodes)
      },
    })
    expect(turns).toBeGreaterThanOrEqual(3)
    check(written(data))
  })

  it('ends, with the last edit written, when every turn of the page edits the scene', async () => {
    const { graph, first } = twoFrames()
    const codec = await initFigCodec()
    const renamed = graph.getChildren(first.id)[0]!.id
    let turns = 0
    const data = await sceneDataInSlices(graph, null, codec, { sliceMs: 0, yieldToPage: async () => graph.updateNode(renamed, { name: `Renamed ${++turns}` }) })
    expect(turns).toBeGreaterThan(2)
    expect(written(data).named(`Renamed ${turns}`)).toHaveLength(1)
  })
})
