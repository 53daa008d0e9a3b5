// build_fig_file of the real program: documents encoded in this process, packed by the host, then
// read back by our reader and listed by unzip.
import { execFileSync } from 'node:child_process'
import { mkdtempSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { buildFigFileParts } from '../../web/files/fig/build-fig-file'
import type { FigFileParts } from '../../web/files/fig/fig-file-parts'
import { guidToText } from '../../web/files/fig/kiwi-records'
import { openFigArchive } from '../../web/files/fig/open-fig-archive'
import { parseFigArchive } from '../../web/files/fig/parse-fig-archive'
import { fixture, fixtureNames } from '../../web/files/fig/test-support'
import { DesktopApp } from './desktop-app'

const files = fixtureNames('fig', '.fig')
let app: DesktopApp
const dir = mkdtempSync(join(tmpdir(), 'fig-write-'))

beforeAll(async () => {
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

/** Packs the parts through the page's host bridge and answers the archive bytes. */
async function packNatively(parts: FigFileParts): Promise<Uint8Array> {
  const args = {
    schemaDeflated: [...parts.schemaDeflated],
    kiwiData: [...parts.kiwiData],
    thumbnailPng: [...parts.thumbnailPNG],
    metaJson: parts.metaJSON,
    images: parts.images.map((image) => [image.name, [...image.data]]),
  }
  const answer = await app.eval<{ bytes?: number[]; error?: string }>(
    `window.__BRIVEL_HOST__.invoke('build_fig_file', ${JSON.stringify(args)})
       .then((bytes) => ({ bytes: [...new Uint8Array(bytes)] }), (error) => ({ error: String(error) }))`,
  )
  if (!answer.bytes) throw new Error(answer.error)
  return Uint8Array.from(answer.bytes)
}

describe.skipIf(files.length === 0)('the desktop writer', () => {
  test.each(files)('%s encoded and packed by the host reads back with the same node changes', async (name) => {
    const bytes = fixture(`fig/${name}`)
    const graph = await openFigArchive(bytes)
    const parts = await buildFigFileParts(graph)
    const archive = await packNatively(parts)
    const written = parseFigArchive(archive)
    const original = parseFigArchive(bytes)
    expect(written.figSchemaDeflated).toEqual(original.figSchemaDeflated)
    const byGuid = new Map(written.nodeChanges.map((change) => [guidToText(change.guid), change]))
    for (const change of original.nodeChanges) expect(byGuid.get(guidToText(change.guid))).toEqual(change)
    expect(written.images).toEqual(original.images)
    expect(await packNatively(parts)).toEqual(archive)

    const path = join(dir, name)
    writeFileSync(path, archive)
    const listing = execFileSync('unzip', ['-Z', path], { encoding: 'utf8' }).trim().split('\n')
    const entries = listing.slice(2, -1)
    expect(entries.map((line) => line.split(/\s+/).at(-1))).toEqual([
      'canvas.fig', 'thumbnail.png', 'meta.json', ...original.images.map(([key]) => `images/${key}`),
    ])
    for (const line of entries) expect(line).toMatch(/^-rw-r--r--\s+2\.0 unx\s+\d+ b- stor 80-Jan-01 00:00 /)
  })
})

test('build_fig_file refuses an image entry whose name would leave the images folder', async () => {
  const answer = await app.invoke('build_fig_file', {
    schemaDeflated: [], kiwiData: [], thumbnailPng: [], metaJson: '{}', images: [{ name: 'images/../../x', data: [1] }],
  })
  expect(answer).toEqual({ error: expect.stringContaining('invalid args `images` for command `build_fig_file`') })
})
