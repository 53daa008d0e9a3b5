// The .pen reader: JSON documents made from a small board by replacing values, or by damaging bytes.
import { readPenDocument } from '../../web/files/pen/read-pen-document'
import { BOARD } from '../../web/files/pen/test-support'
import type { FuzzTarget } from './fuzz-target'
import { mutateBytes } from './mutate-bytes'
import { type Json, mutateValue } from './mutate-json'

const encoder = new TextEncoder()
const text = new TextDecoder()

export async function createTarget(): Promise<FuzzTarget> {
  const seed = JSON.stringify(BOARD)
  return {
    input(random) {
      if (random.chance(0.1)) return mutateBytes(encoder.encode(seed), random)
      let document = JSON.parse(seed) as Json
      for (let step = 1 + random.int(3); step > 0; step--) document = mutateValue(document, random)
      return encoder.encode(JSON.stringify(document))
    },
    run(input) {
      readPenDocument(text.decode(input))
    },
  }
}
