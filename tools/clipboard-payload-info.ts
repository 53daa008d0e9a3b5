// Prints what a clipboard payload saved as a file holds (the program's own form, its legacy form or
// Figma's): its form, node counts by type, and each node with its name and size, as a paste would make them.
import { readFileSync } from 'node:fs'
import { clipboardPayloadReader } from '../web/files/clipboard/clipboard-payload-reader'
import { insertOutsideNodes } from '../web/model/graph/copying/outside-input'
import { SceneGraph } from '../web/model/graph/tree/scene-graph'

const USAGE = 'usage: node tools/clipboard-info.mjs PAYLOAD.html'

export function describeClipboardPayload(html: string): string {
  const graph = new SceneGraph()
  const page = graph.getPages()[0]!.id
  const own = clipboardPayloadReader.readOwn(html)
  const figma = own ? null : clipboardPayloadReader.readFigma(html)
  if (own) insertOutsideNodes(graph, page, own.nodes)
  else if (figma) figma.insert(graph, page)
  else throw new Error('No Brivel Design or Figma clipboard payload found')
  const nodes = graph.flattenTree(page)
  const counts = new Map<string, number>()
  for (const { node } of nodes) counts.set(node.type, (counts.get(node.type) ?? 0) + 1)
  return [
    own ? `Brivel Design payload, ${own.images.size} images` : `Figma payload, file key ${figma!.fileKey ?? '(none or invalid)'}`,
    'Node counts by type:',
    ...[...counts].sort((a, b) => b[1] - a[1]).map(([type, count]) => `  ${type.padEnd(20)} ${count}`),
    'Nodes:',
    ...nodes.map(({ node, depth }) => `${'  '.repeat(depth + 1)}${node.type} "${node.name}" ${node.width}×${node.height}`),
  ].join('\n')
}

export async function main(args: string[]): Promise<number> {
  if (args.length !== 1) {
    console.error(USAGE)
    return 2
  }
  const path = args[0] as string
  try {
    console.log(describeClipboardPayload(readFileSync(path, 'utf8')))
    return 0
  } catch (error) {
    console.error(`${path}: ${error instanceof Error ? error.message : String(error)}`)
    return 1
  }
}
