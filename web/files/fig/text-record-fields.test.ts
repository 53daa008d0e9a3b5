import { inflateSync } from 'fflate'
import { compileSchema, decodeBinarySchema } from 'kiwi-schema'
import { expect, it } from 'vitest'
import { encodeNodeChangesContainer } from './encode-node-changes'
import { readFigKiwiContainer } from './fig-container'
import { buildGraphFromNodeChanges } from './import/build-graph'
import { sceneToNodeChanges } from './scene-to-node-changes'
import { node } from './test-support'

/** A container decoded with nothing but the kiwi library and its own schema. */
function plainDecode(bytes: Uint8Array): { nodeChanges: Record<string, unknown>[] } {
  const [schema, data] = readFigKiwiContainer(bytes).chunks as [Uint8Array, Uint8Array]
  return compileSchema(decodeBinarySchema(inflateSync(schema))).decodeMessage(inflateSync(data))
}

it('an edited text is written with its characters, style runs and their styles, and without the old glyph layout', async () => {
  const original = [
    node(0, 'DOCUMENT', null, ''),
    node(1, 'CANVAS', 0, '!'),
    node(2, 'TEXT', 1, '!', {
      name: 'label', fontSize: 12, fontName: { family: 'Inter', style: 'Regular', postscript: '' },
      textData: { characters: 'old' },
      derivedTextData: { layoutSize: { x: 20, y: 14 }, baselines: [{ lineHeight: 14 }] },
    }),
  ]
  const graph = buildGraphFromNodeChanges(original, [], [])
  const text = [...graph.getAllNodes()].find((entry) => entry.type === 'TEXT')!
  graph.updateNode(text.id, { text: 'Hello world', styleRuns: [{ start: 0, length: 5, style: { fontWeight: 700, italic: true, fontSize: 20 } }] })
  const { nodeChanges, blobs } = sceneToNodeChanges(graph, { nodeChanges: original, blobs: [] })
  const written = plainDecode(await encodeNodeChangesContainer(nodeChanges, blobs)).nodeChanges.find((change) => change.type === 'TEXT')!
  expect(written.derivedTextData).toBeUndefined()
  expect(written.textData).toMatchObject({
    characters: 'Hello world',
    characterStyleIDs: [1, 1, 1, 1, 1],
    styleOverrideTable: [{ styleID: 1, fontName: { family: 'Inter', style: 'Bold Italic' }, fontSize: 20 }],
  })
  expect(written.fontName).toMatchObject({ family: 'Inter', style: 'Regular' })
  const read = [...buildGraphFromNodeChanges(nodeChanges, blobs, []).getAllNodes()].find((entry) => entry.type === 'TEXT')!
  expect(read).toMatchObject({ text: 'Hello world', styleRuns: [{ start: 0, length: 5, style: { fontWeight: 700, italic: true, fontSize: 20 } }] })
})
