import type { Schema } from 'kiwi-schema'
import { guidToText } from './kiwi-records'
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


function scanNodeChange(reader: KiwiWireReader): ScannedNode {
  const definition = reader.definition('NodeChange')!
  const node: ScannedNode = {
    guid: null,
    parent: null,
    position: null,
    phase: null,
    type: null,
    name: null,
    internalOnly: false,
  }
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(definition, id)
    const type = field.type ?? 'uint'
    if (field.isArray) {
      reader.skip(type, true)
      continue
    }
    switch (field.name) {
      case 'guid':
        node.guid = guidToText(reader.read(type))
        break
      case 'parentIndex': {
        const parentIndex = reader.read(type) as { guid?: unknown; position?: unknown } | undefined
        node.parent = guidToText(parentIndex?.guid)
        node.position = typeof parentIndex?.position === 'string' ? parentIndex.position : null
        break
      }
      case 'phase':
      case 'type':
        node[field.name] = reader.enumName(type, reader.readVarUint())
        break
      case 'name':
        if (node.type === 'DOCUMENT' || node.type === 'CANVAS') node.name = reader.readString()
        else reader.skip(type, false)
        break
      case 'internalOnly':
        node.internalOnly = reader.readByte() !== 0
        break
      default:
        reader.skip(type, false)
    }
  }
  return node
}

/** Lists the pages of a document from its schema and inflated data, skipping everything else. */
export function scanFigPageManifest(schema: Schema, data: Uint8Array): FigPageManifestEntry[] {
  const reader = new KiwiWireReader(data, schema)
  const message = reader.definition('Message')
  const nodeChange = reader.definition('NodeChange')
  if (message?.kind !== 'MESSAGE' || nodeChange?.kind !== 'MESSAGE') return []
  const nodes: ScannedNode[] = []
  for (let id = reader.readVarUint(); id !== 0; id = reader.readVarUint()) {
    const field = reader.fieldById(message, id)
    if (field.name === 'nodeChanges' && field.isArray) {
      const count = reader.readVarUint()
      for (let i = 0; i < count; i++) {
        const node = scanNodeChange(reader)
        if (node.guid && (node.type === 'DOCUMENT' || node.type === 'CANVAS')) nodes.push(node)
      }
      break
    }
    reader.skip(field.type ?? 'uint', field.isArray)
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
