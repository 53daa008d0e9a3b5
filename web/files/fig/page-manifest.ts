import type { Schema } from 'kiwi-schema'
import { guidToText } from './kiwi-records'
import type { FieldPlan, RecordPlan } from './kiwi-wire-plan'
import { KiwiWireReader } from './kiwi-wire-reader'

/** One page found by the quick scan, before the document is decoded in full. */
export interface FigPageManifestEntry {
  sourceId: string
  name: string
  position: string | null
  internalOnly: boolean
}

interface ScannedNode {
  guid: string | null
  parent: string | null
  position: string | null
  phase: string | null
  type: string | null
  name: string | null
  internalOnly: boolean
}

/** Node records sit in the message's list: two records deep. */
const NODE_DEPTH = 2

const isListed = (type: string | null) => type === 'DOCUMENT' || type === 'CANVAS'

/** Reads the value of a field that was passed at `offset`, then returns to where the reader was. */
function readBack(reader: KiwiWireReader, field: FieldPlan, offset: number): unknown {
  const resume = reader.offset
  reader.offset = offset
  const value = reader.read(field, NODE_DEPTH)
  reader.offset = resume
  return value
}

/**
 * Reads the fields of one node record that the page list needs. Its GUID and parent are only
 * decoded once it turns out to be a document or page; the rest of any other node is passed in one walk.
 */
function scanNodeChange(reader: KiwiWireReader, nodeChange: RecordPlan): ScannedNode | null {
  const node: ScannedNode = {
    guid: null,
    parent: null,
    position: null,
    phase: null,
    type: null,
    name: null,
    internalOnly: false,
  }
  let guid: [FieldPlan, number] | null = null
  let parentIndex: [FieldPlan, number] | null = null
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(nodeChange, id)
    if (field.isArray) {
      reader.skip(field, NODE_DEPTH)
      continue
    }
    switch (field.name) {
      case 'guid':
        guid = [field, reader.offset]
        reader.skip(field, NODE_DEPTH)
        break
      case 'parentIndex':
        parentIndex = [field, reader.offset]
        reader.skip(field, NODE_DEPTH)
        break
      case 'phase':
        node.phase = reader.enumName(field.type, reader.readVarUint())
        break
      case 'type':
        node.type = reader.enumName(field.type, reader.readVarUint())
        if (!isListed(node.type)) {
          reader.skipRecord(nodeChange, NODE_DEPTH - 1)
          return null
        }
        break
      case 'name':
        if (isListed(node.type)) node.name = reader.readString()
        else reader.skip(field, NODE_DEPTH)
        break
      case 'internalOnly':
        node.internalOnly = reader.readByte() !== 0
        break
      default:
        reader.skip(field, NODE_DEPTH)
    }
  }
  if (!isListed(node.type)) return null
  if (guid) node.guid = guidToText(readBack(reader, ...guid))
  if (parentIndex) {
    const value = readBack(reader, ...parentIndex) as { guid?: unknown; position?: unknown } | undefined
    node.parent = guidToText(value?.guid)
    node.position = typeof value?.position === 'string' ? value.position : null
  }
  return node
}

/** Lists the pages of a document from its schema and inflated data, skipping everything else. */
export function scanFigPageManifest(schema: Schema, data: Uint8Array): FigPageManifestEntry[] {
  const reader = new KiwiWireReader(data, schema)
  const message = reader.record('Message')
  const nodeChange = reader.nodeChangeRecord()
  if (!message?.message || !nodeChange?.message) return []
  const nodes: ScannedNode[] = []
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(message, id)
    if (field.name === 'nodeChanges' && field.record === nodeChange && field.isArray) {
      const count = reader.readVarUint()
      for (let i = 0; i < count; i++) {
        const node = scanNodeChange(reader, nodeChange)
        if (node?.guid) nodes.push(node)
      }
      break
    }
    reader.skip(field)
  }
  const documentNode = nodes.find((node) => node.type === 'DOCUMENT' && node.phase !== 'REMOVED')
  const pages = nodes.filter(
    (node) =>
      node.type === 'CANVAS' && node.phase !== 'REMOVED' && (!documentNode || node.parent === documentNode.guid),
  )
  // Array sort is stable, so equal positions keep file order.
  pages.sort((a, b) => {
    const left = a.position ?? ''
    const right = b.position ?? ''
    return left < right ? -1 : left > right ? 1 : 0
  })
  return pages.map((page) => ({
    sourceId: page.guid!,
    name: page.name ?? 'Page',
    position: page.position,
    internalOnly: page.internalOnly,
  }))
}
