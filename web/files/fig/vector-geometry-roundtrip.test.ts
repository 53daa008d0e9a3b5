import { compileSchema, decodeBinarySchema } from 'kiwi-schema'
import { inflateSync } from 'fflate'
import { describe, expect, it } from 'vitest'
import { headlessEditor } from '../../model/editor/test-support'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildFigFile, buildFigFileParts } from './build-fig-file'
import type { NodeChange } from './kiwi-records'
import { openFigArchive } from './open-fig-archive'

const vectorsOf = (graph: SceneGraph): SceneNode[] => graph.flattenTree(graph.getPages()[0]!.id).map((entry) => entry.node).filter((node) => node.type === 'VECTOR')

/** A closed curved path drawn with the pen. */
function drawn() {
  const editor = headlessEditor()
  const { core } = editor
  core.setActiveTool('PEN')
  core.vectors.penAddVertex(100, 100)
  core.vectors.penAddVertex(200, 100)
  core.vectors.penSetDragTangent(20, 30)
  core.vectors.penAddVertex(200, 200)
  core.vectors.penAddVertex(100, 200)
  core.vectors.penSetPendingClose(true)
  core.vectors.penCommit(true)
  return editor
}

const rounded = (node: SceneNode) => ({
  box: [node.x, node.y, node.width, node.height].map((v) => Math.round(v * 1000) / 1000),
  vertices: node.vectorNetwork!.vertices.map((v) => [Math.round(v.x * 1000) / 1000, Math.round(v.y * 1000) / 1000, v.handleMirroring ?? 'NONE']),
  segments: node.vectorNetwork!.segments.map((s) => [s.start, s.end, Math.round(s.tangentStart.x * 1000) / 1000, Math.round(s.tangentEnd.y * 1000) / 1000]),
  regions: node.vectorNetwork!.regions,
})

describe('vector geometry in a saved file', () => {
  it('reads a drawn path back with its network, and a plain kiwi decode shows the network and fill outlines', async () => {
    const { graph } = drawn()
    const [vector] = vectorsOf(graph)
    const reopened = await openFigArchive(await buildFigFile(graph))
    expect(vectorsOf(reopened).map(rounded)).toEqual([rounded(vector!)])

    const parts = await buildFigFileParts(graph)
    const codec = compileSchema(decodeBinarySchema(inflateSync(parts.schemaDeflated))) as { decodeMessage(b: Uint8Array): { nodeChanges: NodeChange[]; blobs: { bytes: Uint8Array }[] } }
    const message = codec.decodeMessage(parts.kiwiData)
    const record = message.nodeChanges.find((change) => change.type === 'VECTOR')!
    const vectorData = record.vectorData as { vectorNetworkBlob: number; normalizedSize: { x: number } }
    expect(message.blobs[vectorData.vectorNetworkBlob]!.bytes.length).toBeGreaterThan(12)
    expect(vectorData.normalizedSize.x).toBeCloseTo(vector!.width, 3)
    expect((record.fillGeometry as { commandsBlob: number }[]).map((path) => message.blobs[path.commandsBlob]!.bytes.length > 0)).toEqual([true])
  })

  it('writes a vector edited after opening, with each region keeping its own paints', async () => {
    const first = await openFigArchive(await buildFigFile(drawn().graph))
    const { core } = headlessEditor({ graph: first })
    const [vector] = vectorsOf(first)
    const red = { type: 'SOLID' as const, color: { r: 1, g: 0, b: 0, a: 1 }, opacity: 1, visible: true }
    first.updateNode(vector!.id, { fillGeometry: [{ windingRule: 'EVENODD', commandsBlob: new Uint8Array(0), fills: [red] }] })
    core.vectors.enterNodeEditMode(vector!.id)
    core.vectors.getNodeEditState()!.vertices[0]!.x -= 40
    core.vectors.exitNodeEditMode(true)
    const edited = first.getNode(vector!.id)!
    const reopened = await openFigArchive(await buildFigFile(first))
    const [back] = vectorsOf(reopened)
    expect(rounded(back!)).toEqual(rounded(edited))
    expect(back!.fillGeometry.map((entry) => entry.fills?.[0]?.color.r)).toEqual([1])
  })
})
