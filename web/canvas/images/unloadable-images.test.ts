import { expect, it } from 'vitest'
import { buildFigFile } from '../../files/fig/build-fig-file'
import { decodeFigDocument } from '../../files/fig/decode-fig-document'
import { pngBytes } from '../../render/test-support/make-png'
import { missingImagesFig } from './image-test-files'
import { countUnloadableImages } from './unloadable-images'

const imageKeys = (bytes: Uint8Array) =>
  [...decodeFigDocument(bytes, {}).getAllNodes()].filter((node) => node.type === 'RECTANGLE').map((node) => [node.name, node.fills[0]?.imageHash])

it('a document with a missing and a corrupt image counts two that cannot be loaded, and writes all three references back', async () => {
  const { bytes, keys } = await missingImagesFig(pngBytes(4, 4, [0, 0, 255, 255]))
  const graph = decodeFigDocument(bytes, {})
  expect(countUnloadableImages(graph)).toBe(2)
  expect(imageKeys(await buildFigFile(graph, { openedBytesTimeoutMs: 0 }))).toEqual([['missing', keys[0]], ['corrupt', keys[1]], ['good', keys[2]]])
})
