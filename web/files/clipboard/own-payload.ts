// The program's own clipboard form: an HTML comment holding base64 of raw-DEFLATE JSON of the copied
// nodes and their images. The legacy "vaskorel" markers are still read, their JSON possibly uncompressed.
import { deflateSync } from 'fflate'
import { decodeBase64, encodeBase64 } from '../../model/graph/nodes/base64'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { inflateRawLimited } from '../fig/decompress'
import { payloadRecord, usedImageKeys } from './payload-records'

const OWN_FORMAT = 'zavezadudove/v1'
const LEGACY_FORMAT = 'vaskorel/v1'
const OWN_SPAN = /<!--\(briveldesign\)([\s\S]*?)\(\/zavezadudove\)-->/
const LEGACY_SPAN = /<!--\(vaskorel\)([\s\S]*?)\(\/vaskorel\)-->/
/** Inflated JSON beyond this is refused: a few kilobytes of base64 must not grow into gigabytes. */
const MAX_PAYLOAD_BYTES = 256 * 1024 * 1024

/** A decoded own payload: node records as sent (the outside-input sanitiser takes them) and images by key. */
export interface ClipboardPayload {
  nodes: unknown[]
  images: Map<string, Uint8Array>
}

export function encodeClipboardPayload(nodeIds: readonly string[], graph: SceneGraph): string {
  const nodes = nodeIds.flatMap((id) => {
    const node = graph.getNode(id)
    return node ? [payloadRecord(graph, node)] : []
  })
  const images: Record<string, string> = {}
  for (const key of usedImageKeys(graph, nodeIds)) {
    const bytes = graph.images.get(key)
    if (bytes) images[key] = encodeBase64(bytes)
  }
  const json = new TextEncoder().encode(JSON.stringify({ format: OWN_FORMAT, nodes, images }))
  return `<!--(briveldesign)${encodeBase64(deflateSync(json))}(/zavezadudove)-->`
}

function inflateOrRaw(bytes: Uint8Array): Uint8Array {
  try {
    return inflateRawLimited(bytes, MAX_PAYLOAD_BYTES, 'clipboard data')
  } catch (error) {
    if (bytes.length > MAX_PAYLOAD_BYTES) throw error
    return bytes
  }
}

/** Legacy `overrides` ("descendant:field" or a bare field → value) in the serialised overrides form. */
function legacyOverrides(overrides: Record<string, unknown>) {
  const self: [string, unknown][] = []
  const descendants = new Map<string, [string, unknown][]>()
  for (const [key, value] of Object.entries(overrides)) {
    const colon = key.lastIndexOf(':')
    const entry: [string, unknown] = [colon < 0 ? key : key.slice(colon + 1), { defined: true, value }]
    if (colon < 0) self.push(entry)
    else descendants.set(key.slice(0, colon), [...(descendants.get(key.slice(0, colon)) ?? []), entry])
  }
  return { self, descendants: [...descendants] }
}

function readRecord(value: unknown): unknown {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return value
  const record = { ...(value as Record<string, unknown>) }
  delete record.textPicture
  if (record.instanceOverrides === undefined && typeof record.overrides === 'object' && record.overrides !== null) {
    record.instanceOverrides = legacyOverrides(record.overrides as Record<string, unknown>)
  }
  delete record.overrides
  if (Array.isArray(record.children)) record.children = record.children.map(readRecord)
  return record
}

function decodeSpan(base64: string): ClipboardPayload | null {
  const json = JSON.parse(new TextDecoder().decode(inflateOrRaw(decodeBase64(base64.replace(/\s+/g, ''))))) as unknown
  if (typeof json !== 'object' || json === null) return null
  const { format, nodes, images } = json as Record<string, unknown>
  if ((format !== OWN_FORMAT && format !== LEGACY_FORMAT) || !Array.isArray(nodes)) return null
  const table = new Map<string, Uint8Array>()
  if (typeof images === 'object' && images !== null) {
    for (const [key, entry] of Object.entries(images)) if (typeof entry === 'string') table.set(key, decodeBase64(entry))
  }
  return { nodes: nodes.map(readRecord), images: table }
}

/** The own payload in clipboard HTML; null when there is none or it cannot be read. */
export function decodeClipboardPayload(html: string): ClipboardPayload | null {
  const base64 = (OWN_SPAN.exec(html) ?? LEGACY_SPAN.exec(html))?.[1]
  if (base64 === undefined) return null
  try {
    return decodeSpan(base64)
  } catch (error) {
    console.warn('Failed to parse Brivel Design clipboard data:', error)
    return null
  }
}
