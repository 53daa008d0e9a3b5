// Image files for tests: an AVIF as an encoder writes it, and a small .fig whose image fills refer to one missing
// and one corrupt image beside one good one.
import { buildFigFile } from '../../files/fig/build-fig-file'
import { hashImageBytes } from '../../model/graph/nodes/hash-image-bytes'
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { placedImageFill } from './place-files'

/** A red 20 × 10 image as an AVIF encoder wrote it. */
export const AVIF_20_BY_10 = Uint8Array.from(atob('AAAAHGZ0eXBhdmlmAAAAAGF2aWZtaWYxbWlhZgAAAOptZXRhAAAAAAAAACFoZGxyAAAAAAAAAABwaWN0AAAAAAAAAAAAAAAAAAAAAA5waXRtAAAAAAABAAAAImlsb2MAAAAAREAAAQABAAAAAAEOAAEAAAAAAAAAHgAAACNpaW5mAAAAAAABAAAAFWluZmUCAAAAAAEAAGF2MDEAAAAAamlwcnAAAABLaXBjbwAAABNjb2xybmNseAACAAIABoAAAAAMYXYxQ4EADAAAAAAUaXNwZQAAAAAAAAAUAAAACgAAABBwaXhpAAAAAAMICAgAAAAXaXBtYQAAAAAAAAABAAEEgYIDhAAAACZtZGF0EgAKBhgQ5ywIQDISGAAKKKKEAAHgB24v5tlyssiA'), (c) => c.charCodeAt(0))

export const MISSING_IMAGE_KEY = 'a'.repeat(40)
const CORRUPT_BYTES = new TextEncoder().encode('this is no image')

/** The file, and the image keys of its three rectangles "missing", "corrupt" and "good" (in that order). */
export async function missingImagesFig(goodPng: Uint8Array): Promise<{ bytes: Uint8Array; keys: string[] }> {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const corrupt = hashImageBytes(CORRUPT_BYTES)
  const good = hashImageBytes(goodPng)
  graph.images.set(corrupt, CORRUPT_BYTES)
  graph.images.set(good, goodPng)
  const keys = [MISSING_IMAGE_KEY, corrupt, good]
  keys.forEach((key, k) => graph.createNode('RECTANGLE', page, { name: ['missing', 'corrupt', 'good'][k], x: k * 120, y: 0, width: 100, height: 100, fills: [placedImageFill(key)] }))
  return { bytes: await buildFigFile(graph), keys }
}
