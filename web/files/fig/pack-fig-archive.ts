import { zipSync, type Zippable } from 'fflate'
import { buildFigKiwiContainer } from './build-fig-kiwi-container'
import type { FigFileParts } from './fig-file-parts'

/** The browser's .fig archive: every entry stored except meta.json, which is deflated. */
export async function packFigArchive(parts: FigFileParts): Promise<Uint8Array> {
  const mtime = new Date()
  const stored = { level: 0 as const, mtime }
  const entries: Zippable = {
    'canvas.fig': [await buildFigKiwiContainer(parts.schemaDeflated, parts.kiwiData, parts.figKiwiVersion), stored],
    'thumbnail.png': [parts.thumbnailPNG, stored],
    'meta.json': [new TextEncoder().encode(parts.metaJSON), { level: 6, mtime }],
  }
  for (const image of parts.images) {
    if (image.name in entries) throw new Error(`Duplicate archive entry ${image.name}`)
    entries[image.name] = [image.data, stored]
  }
  return zipSync(entries)
}
