// Mutations of a .fig input at every layer: raw bytes, ZIP entries, container chunks, the schema,
// the kiwi data and the node records, each layer put back together so that the next one is reached.
import { splitFig, packFig, withSchemaAndData, type FigParts } from './fig-parts'
import { kiwiSpans } from './kiwi-spans'
import { mutateBytes } from './mutate-bytes'
import { mutateKiwiData } from './mutate-kiwi-data'
import { mutateRecords } from './mutate-records'
import { mutateSchema } from './mutate-schema'
import type { Random } from './random'

export interface FigSeed {
  bytes: Uint8Array
  parts: FigParts | null
  /** Definitions the seed's data holds records of. */
  used: Set<string>
}

const PNG = Uint8Array.of(137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13)

export function figSeed(bytes: Uint8Array): FigSeed {
  const parts = splitFig(bytes)
  const used = new Set<string>()
  if (parts?.schema && parts.data) {
    for (const span of kiwiSpans(parts.schema, parts.data) ?? []) if (span.record) used.add(span.record.name)
  }
  return { bytes, parts, used }
}

function mutateEntries(parts: FigParts, random: Random): FigParts {
  const entries = { ...(parts.entries ?? {}) }
  const names = Object.keys(entries)
  switch (random.int(4)) {
    case 0:
      entries[`images/${random.chance(0.5) ? 'f'.repeat(40) : random.pick(['../x', 'short', ''])}`] = Uint8Array.from({ length: random.size(64) }, () => random.int(256))
      break
    case 1:
      if (names.length > 0) entries[random.pick(names)] = mutateBytes(entries[random.pick(names)] as Uint8Array, random)
      break
    case 2:
      if (names.length > 0) delete entries[random.pick(names)]
      break
    default:
      return { ...parts, entries, canvasName: random.pick(['canvas', 'canvas.fig', 'document.bin', 'a.png']) }
  }
  return { ...parts, entries }
}

function mutateChunks(parts: FigParts, random: Random): FigParts {
  const chunks = parts.chunks.slice()
  const index = random.int(chunks.length)
  switch (random.int(5)) {
    case 0:
      return { ...parts, version: random.pick([0, 1, 20, 106, 0xffffffff, random.int(1000)]) }
    case 1:
      chunks.splice(index, 1)
      break
    case 2:
      chunks.splice(random.int(chunks.length + 1), 0, random.chance(0.5) ? PNG : (chunks[index] as Uint8Array))
      break
    case 3:
      ;[chunks[0], chunks[1]] = [chunks[1] as Uint8Array, chunks[0] as Uint8Array]
      break
    default:
      chunks[index] = mutateBytes(chunks[index] as Uint8Array, random)
  }
  return { ...parts, chunks }
}

/** Up to three changes of one kind to the schema, the data or the records, re-encoded. */
function mutateContent(parts: FigParts, seed: FigSeed, random: Random): FigParts | null {
  let schema = parts.schema
  let data = parts.data
  if (!schema || !data) return null
  const layer = random.int(3)
  for (let step = 1 + random.int(3); step > 0; step--) {
    if (layer === 0) schema = mutateSchema(schema, random, seed.used)
    else data = (layer === 1 ? mutateKiwiData(schema, data, random) : mutateRecords(schema, data, random)) ?? data
  }
  return withSchemaAndData(parts, schema, data)
}

export function mutateFig(seed: FigSeed, random: Random, other: Uint8Array): Uint8Array {
  const parts = seed.parts
  let bytes: Uint8Array
  const layer = random.int(10)
  if (!parts || layer < 2) bytes = seed.bytes
  else if (layer < 3) bytes = packFig(mutateEntries(parts, random))
  else if (layer < 5) bytes = packFig(mutateChunks(parts, random))
  else {
    const changed = mutateContent(parts, seed, random)
    bytes = changed ? packFig(changed) : seed.bytes
  }
  if (bytes === seed.bytes || random.chance(0.15)) bytes = mutateBytes(bytes, random, other)
  return bytes
}
