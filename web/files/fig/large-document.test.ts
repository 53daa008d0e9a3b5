import { expect, test } from 'vitest'
import { guidToText } from './kiwi-records'
import { buildLargeFigFile } from './large-document'
import { parseFigArchive } from './parse-fig-archive'

// Benchmarks read and write this document: records sharing a GUID would collapse into one on the
// way and flatter every figure.
test('every node of a generated document has its own GUID and a parent among them', async () => {
  const { nodeChanges } = parseFigArchive(await buildLargeFigFile(2_000))
  const ids = new Set(nodeChanges.map((change) => guidToText(change.guid)))
  expect(nodeChanges).toHaveLength(2_000)
  expect(ids.size).toBe(2_000)
  for (const change of nodeChanges.slice(1)) expect(ids.has(guidToText(change.parentIndex?.guid))).toBe(true)
})
