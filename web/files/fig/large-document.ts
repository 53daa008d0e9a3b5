// Makes large .fig files for benchmarks and browser tests: real node changes encoded with the
// built-in schema, zipped the way Figma stores them.
import { zipSync } from 'fflate'
import { encodeNodeChangesContainer } from './encode-node-changes'
import type { NodeChange } from './kiwi-records'

const PAGE_NAMES = ['Home', 'Cover', 'Screens', 'Archive']
const COMPONENT_COUNT = 10
const CHILDREN_PER_FRAME = 24

function position(index: number): string {
  return '~'.repeat(Math.floor(index / 94)) + String.fromCharCode(33 + (index % 94))
}

function color(seed: number) {
  return { r: (seed % 7) / 7, g: (seed % 11) / 11, b: (seed % 13) / 13, a: 1 }
}

function solid(seed: number) {
  return [{ type: 'SOLID', color: color(seed), opacity: 1, visible: true, blendMode: 'NORMAL' }]
}

/** Node changes of a document with `nodeCount` nodes: pages of frames, shapes, texts and instances. */
function largeDocumentChanges(nodeCount: number): NodeChange[] {
  let local = 2
  const changes: NodeChange[] = []
  const add = (parent: { sessionID: number; localID: number }, index: number, fields: NodeChange) => {
    const guid = { sessionID: 1, localID: local++ }
    changes.push({ guid, phase: 'CREATED', parentIndex: { guid: parent, position: position(index) }, ...fields })
    return guid
  }
  const place = (x: number, y: number, width: number, height: number) => ({
    size: { x: width, y: height },
    transform: { m00: 1, m01: 0, m02: x, m10: 0, m11: 1, m12: y },
  })
  const documentGuid = { sessionID: 0, localID: 0 }
  changes.push({ guid: documentGuid, phase: 'CREATED', type: 'DOCUMENT', name: 'Document' })
  const pages = PAGE_NAMES.map((name, i) => add(documentGuid, i, { type: 'CANVAS', name }))
  const componentPage = add(documentGuid, PAGE_NAMES.length, { type: 'CANVAS', name: 'Components' })
  const components = Array.from({ length: COMPONENT_COUNT }, (_, i) => {
    const component = add(componentPage, i, { type: 'SYMBOL', name: `Card ${i}`, ...place(i * 220, 0, 200, 80), fillPaints: solid(i) })
    add(component, 0, { type: 'RECTANGLE', name: 'Badge', ...place(8, 8, 24, 24), fillPaints: solid(i + 1), cornerRadius: 4 })
    add(component, 1, {
      type: 'TEXT',
      name: 'Label',
      ...place(40, 8, 150, 20),
      textData: { characters: `Card ${i}` },
      fontName: { family: 'Inter', style: 'Medium', postscript: '' },
      fontSize: 14,
      fillPaints: solid(0),
    })
    return component
  })

  for (let frame = 0; changes.length < nodeCount; frame++) {
    const page = pages[frame % pages.length]!
    const column = Math.floor(frame / pages.length)
    const horizontal = frame % 3 === 0
    const parent = add(page, column, {
      type: 'FRAME',
      name: `Frame ${frame}`,
      ...place((column % 40) * 420, Math.floor(column / 40) * 900, 400, 860),
      fillPaints: solid(frame),
      frameMaskDisabled: false,
      ...(horizontal ? { stackMode: 'VERTICAL', stackSpacing: 8, stackPadding: 12 } : {}),
    })
    for (let child = 0; child < CHILDREN_PER_FRAME && changes.length < nodeCount; child++) {
      const seed = frame * CHILDREN_PER_FRAME + child
      const box = place(12, 12 + child * 34, 376, 30)
      switch (child % 6) {
        case 0:
          add(parent, child, { type: 'TEXT', name: `Text ${seed}`, ...box, textData: { characters: `Line ${seed}` }, fontName: { family: 'Inter', style: 'Regular', postscript: '' }, fontSize: 12, fillPaints: solid(seed) })
          break
        case 1:
          add(parent, child, { type: 'ELLIPSE', name: `Dot ${seed}`, ...place(12, 12 + child * 34, 30, 30), fillPaints: solid(seed) })
          break
        case 5:
          add(parent, child, { type: 'INSTANCE', name: `Card ${seed % COMPONENT_COUNT}`, ...box, symbolData: { symbolID: components[seed % COMPONENT_COUNT] } })
          break
        default:
          add(parent, child, { type: 'RECTANGLE', name: `Row ${seed}`, ...box, fillPaints: solid(seed), cornerRadius: child })
      }
    }
  }
  return changes
}

/** A .fig archive (ZIP with canvas.fig and meta.json) of `nodeCount` node changes. */
export async function buildLargeFigFile(nodeCount: number): Promise<Uint8Array> {
  const canvas = await encodeNodeChangesContainer(largeDocumentChanges(nodeCount))
  const meta = new TextEncoder().encode(JSON.stringify({ client_meta: { generated: true }, file_name: 'Large' }))
  return zipSync({ 'canvas.fig': canvas, 'meta.json': meta }, { level: 0 })
}
