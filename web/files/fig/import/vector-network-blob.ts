import type { StrokeCap } from '../../../model/graph/nodes/paint-types'
import type { HandleMirroring, VectorNetwork, VectorVertex } from '../../../model/graph/nodes/vector-types'
import { list, num, rec, text } from './kiwi-values'

const MAX_ELEMENTS = 1 << 22

/**
 * Decodes a vector-network blob (little-endian u32/f32: counts, 12-byte vertices, 28-byte segments,
 * then regions of loops). Vertex style ids name entries of the style table. Throws on a short or
 * inconsistent blob; callers turn that into "no network".
 */
export function decodeVectorNetworkBlob(bytes: Uint8Array, styleTable: unknown = []): VectorNetwork {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength)
  let offset = 0
  const u32 = () => {
    if (offset + 4 > bytes.length) throw new Error('Vector network blob ends early')
    const value = view.getUint32(offset, true)
    offset += 4
    return value
  }
  const f32 = () => {
    if (offset + 4 > bytes.length) throw new Error('Vector network blob ends early')
    const value = view.getFloat32(offset, true)
    offset += 4
    return value
  }
  const count = () => {
    const value = u32()
    if (value > MAX_ELEMENTS || value * 4 > bytes.length - offset) throw new Error('Vector network count out of range')
    return value
  }
  const styles = new Map<number, Record<string, unknown>>()
  for (const entry of list(styleTable)) {
    const style = rec(entry)
    const id = num(style?.styleID, null)
    if (style && id !== null) styles.set(id, style)
  }
  const vertexCount = count()
  const segmentCount = u32()
  const regionCount = u32()
  if (vertexCount * 12 + segmentCount * 28 > bytes.length - offset) throw new Error('Vector network counts out of range')

  const vertices: VectorVertex[] = []
  for (let i = 0; i < vertexCount; i++) {
    const styleId = u32()
    const vertex: VectorVertex = { x: f32(), y: f32() }
    const style = styleId ? styles.get(styleId) : undefined
    if (style) {
      vertex.handleMirroring = (text(style.handleMirroring) ?? 'NONE') as HandleMirroring
      const cap = text(style.strokeCap)
      if (cap) vertex.strokeCap = cap as StrokeCap
      const join = text(style.strokeJoin)
      if (join) vertex.strokeJoin = join as VectorVertex['strokeJoin']
    }
    vertices.push(vertex)
  }
  const vertexIndex = () => {
    const index = u32()
    if (index >= vertexCount) throw new Error('Vector network segment names a missing vertex')
    return index
  }
  const segments = []
  for (let i = 0; i < segmentCount; i++) {
    u32()
    const start = vertexIndex()
    const tangentStart = { x: f32(), y: f32() }
    const end = vertexIndex()
    const tangentEnd = { x: f32(), y: f32() }
    segments.push({ start, end, tangentStart, tangentEnd })
  }
  const regions = []
  for (let i = 0; i < regionCount; i++) {
    const windingRule: VectorNetwork['regions'][number]['windingRule'] = u32() === 0 ? 'EVENODD' : 'NONZERO'
    const loops: number[][] = []
    for (let loopCount = count(), j = 0; j < loopCount; j++) {
      const loop: number[] = []
      for (let length = count(), k = 0; k < length; k++) {
        const segment = u32()
        if (segment >= segmentCount) throw new Error('Vector network loop names a missing segment')
        loop.push(segment)
      }
      loops.push(loop)
    }
    regions.push({ windingRule, loops })
  }
  return { vertices, segments, regions }
}
