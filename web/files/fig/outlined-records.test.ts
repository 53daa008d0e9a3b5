import { expect, test } from 'vitest'
import { encodeNodeChangesContainer } from './encode-node-changes'
import type { NodeChange } from './kiwi-records'
import { buildLargeFigFile } from './large-document'
import { parseFigArchive } from './parse-fig-archive'
import { fixture, fixtureNames, guid, node } from './test-support'

const documents: [string, () => Promise<Uint8Array>][] = [
  ...fixtureNames('fig', '.fig').map((name): [string, () => Promise<Uint8Array>] => [name, async () => fixture(`fig/${name}`)]),
  ['generated', () => buildLargeFigFile(2_000)],
  [
    'made up: styles, keys, a GUID stored twice',
    () =>
      encodeNodeChangesContainer([
        node(0, 'DOCUMENT', null, ''),
        node(1, 'CANVAS', 0, '!'),
        node(2, 'RECTANGLE', 1, '!', { name: 'Fill style', styleType: 'FILL', fillPaints: [{ type: 'SOLID', color: { r: 0, g: 1, b: 0, a: 1 } }] }),
        node(3, 'RECTANGLE', 1, '"', { name: 'Styled', styleIdForFill: { guid: guid(2) }, opacity: 0.5 }),
        node(4, 'FRAME', 1, '#', { name: 'Asset', key: 'abc', cornerRadius: 3 }),
        node(5, 'ELLIPSE', 1, '$', { name: 'Twice', opacity: 0.25 }),
        node(5, 'ELLIPSE', 1, '$', { name: 'Twice again', opacity: 0.75 }),
        node(6, 'STICKY', 1, '%', { name: 'Unlisted type' }),
        node(7, 'TEXT', 1, '&', { name: 'Plain', textData: { characters: 'Hi' }, fontSize: 14 }),
        node(8, 'SYMBOL', 1, "'", { name: 'Card' }),
        node(9, 'TEXT', 8, '!', { textData: { characters: 'Title' } }),
        node(10, 'INSTANCE', 1, '(', {
          symbolData: {
            symbolID: guid(8),
            symbolOverrides: [{ guidPath: { guids: [guid(9)] }, textData: { characters: 'Hello' } }],
            uniformScaleFactor: 2,
          },
        }),
      ]),
  ],
]

test.each(documents)('%s: records read in outline hold what a whole read does, and read whole after', async (_, bytes) => {
  const file = await bytes()
  const whole = parseFigArchive(file).nodeChanges
  const parsed = parseFigArchive(file, { outline: true })
  expect(parsed.nodeChanges).toHaveLength(whole.length)
  parsed.nodeChanges.forEach((change, place) => {
    const full = whole[place] as Record<string, unknown>
    for (const [field, value] of Object.entries(change)) {
      // An instance's symbol data is read as its symbol alone.
      const expected = field === 'symbolData' && change.name === undefined ? { symbolID: (full.symbolData as { symbolID?: unknown } | undefined)?.symbolID } : full[field]
      expect(value, `${field} of record ${place}`).toEqual(expected)
    }
  })
  parsed.outlined!.completeAll()
  expect(parsed.nodeChanges).toEqual(whole)
})

test('what opening reads past the outline is read whole: styles, assets, what names a style, GUIDs stored twice, other types', async () => {
  const file = await documents.at(-1)![1]()
  const { nodeChanges } = parseFigArchive(file, { outline: true })
  const whole = (change: NodeChange) => change.name !== undefined
  expect(nodeChanges.filter(whole).map((change) => change.name)).toEqual(['Fill style', 'Styled', 'Asset', 'Twice', 'Twice again', 'Unlisted type'])
  expect(nodeChanges.find((change) => change.type === 'TEXT')).toEqual({ guid: guid(7), phase: 'CREATED', type: 'TEXT', parentIndex: { guid: guid(1, 0), position: '&' } })
  expect(nodeChanges.find((change) => change.type === 'INSTANCE')?.symbolData).toStrictEqual({ symbolID: guid(8) })
})
