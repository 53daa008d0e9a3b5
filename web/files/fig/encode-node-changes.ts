import { buildFigKiwiContainer } from './build-fig-kiwi-container'
import { deflatedFigSchema, initFigCodec } from './fig-schema'
import type { NodeChange } from './kiwi-records'

/** Encodes node changes as one NODE_CHANGES message in a bare container with the built-in schema. */
export async function encodeNodeChangesContainer(
  nodeChanges: NodeChange[],
  blobs: Uint8Array[] = [],
  version?: number,
  messageFields: Record<string, unknown> = {},
): Promise<Uint8Array> {
  const codec = await initFigCodec()
  const message: Record<string, unknown> = { type: 'NODE_CHANGES', sessionID: 0, ackID: 0, ...messageFields, nodeChanges }
  if (blobs.length > 0) message.blobs = blobs.map((bytes) => ({ bytes }))
  return buildFigKiwiContainer(deflatedFigSchema(), codec.encodeMessage(message), version)
}
