// Prints what a .fig file holds: container version, pages, node counts by type and the first nodes
// of each page, read straight from the file's node changes.
import { readFileSync } from 'node:fs'
import { guidToText, type NodeChange } from '../web/files/fig/kiwi-records'
import { parseFigArchive } from '../web/files/fig/parse-fig-archive'

function byPosition(a: NodeChange, b: NodeChange) {
  const left = a.parentIndex?.position ?? ''
  const right = b.parentIndex?.position ?? ''
  return left < right ? -1 : left > right ? 1 : 0
}

function describeNode(change: NodeChange): string {
  const size = change.size as { x?: number; y?: number } | undefined
  const transform = change.transform as { m02?: number; m12?: number } | undefined
  const box = size ? ` ${size.x ?? 0}×${size.y ?? 0} at ${transform?.m02 ?? 0},${transform?.m12 ?? 0}` : ''
  const text = (change.textData as { characters?: string } | undefined)?.characters
  return `${change.type ?? '?'} "${change.name ?? ''}" ${guidToText(change.guid)}${box}${text ? ` text ${JSON.stringify(text.slice(0, 40))}` : ''}`
}

export function describeFigFile(bytes: Uint8Array, firstNodes = 10): string {
  const parsed = parseFigArchive(bytes)
  const live = parsed.nodeChanges.filter((change) => change.phase !== 'REMOVED' && guidToText(change.guid))
  const children = new Map<string, NodeChange[]>()
  const counts = new Map<string, number>()
  for (const change of live) {
    counts.set(change.type ?? '?', (counts.get(change.type ?? '?') ?? 0) + 1)
    const parent = guidToText(change.parentIndex?.guid)
    if (!parent) continue
    const siblings = children.get(parent)
    if (siblings) siblings.push(change)
    else children.set(parent, [change])
  }
  for (const list of children.values()) list.sort(byPosition)
  const lines = [
    `fig-kiwi version ${parsed.figKiwiVersion}, ${live.length} nodes, ${parsed.blobs.length} blobs, ${parsed.images.length} images`,
    'Node counts by type:',
    ...[...counts].sort((a, b) => b[1] - a[1]).map(([type, count]) => `  ${type.padEnd(20)} ${count}`),
  ]
  const documentNode = live.find((change) => change.type === 'DOCUMENT')
  const pages = documentNode ? (children.get(guidToText(documentNode.guid)!) ?? []) : []
  for (const page of pages.filter((change) => change.type === 'CANVAS')) {
    lines.push(`Page "${page.name ?? 'Page'}" ${guidToText(page.guid)}${page.internalOnly ? ' (internal)' : ''}`)
    let shown = 0
    const walk = (parent: NodeChange, depth: number) => {
      for (const child of children.get(guidToText(parent.guid)!) ?? []) {
        if (shown++ >= firstNodes) return
        lines.push(`${'  '.repeat(depth)}${describeNode(child)}`)
        walk(child, depth + 1)
      }
    }
    walk(page, 1)
  }
  return lines.join('\n')
}

export function main(args: string[]) {
  const [file, first = '10'] = args
  if (!file) {
    console.error('usage: node tools/fig-run.mjs info FILE.fig [FIRST_NODES]')
    return 2
  }
  try {
    console.log(describeFigFile(new Uint8Array(readFileSync(file)), Number(first)))
    return 0
  } catch (error) {
    console.error(`${file}: ${error instanceof Error ? error.message : String(error)}`)
    return 1
  }
}
