// Opens a .fig file, optionally renames a node, and writes it back with the program's own writer:
//   node tools/fig-run.mjs roundtrip IN.fig OUT.fig [--rename GUID=NAME]...
import { readFileSync, writeFileSync } from 'node:fs'
import { buildFigFile } from '../web/files/fig/build-fig-file'
import { openFigArchive } from '../web/files/fig/open-fig-archive'

function renames(args: string[]): [string, string][] | string {
  const out: [string, string][] = []
  for (let i = 0; i < args.length; i += 2) {
    const [flag, value] = [args[i], args[i + 1]]
    const split = value?.indexOf('=') ?? -1
    if (flag !== '--rename' || !value || split <= 0) return `unexpected argument ${JSON.stringify(flag)}`
    out.push([value.slice(0, split), value.slice(split + 1)])
  }
  return out
}

export async function main(args: string[]): Promise<number> {
  const [input, output, ...rest] = args
  const edits = renames(rest)
  if (!input || !output || typeof edits === 'string') {
    console.error(`${typeof edits === 'string' ? `${edits}\n` : ''}usage: roundtrip IN.fig OUT.fig [--rename GUID=NAME]...`)
    return 2
  }
  try {
    const graph = await openFigArchive(new Uint8Array(readFileSync(input)))
    for (const [guid, name] of edits) {
      const node = [...graph.getAllNodes()].find((candidate) => candidate.source.id === guid)
      if (!node) {
        console.error(`no node ${guid} in ${input}`)
        return 1
      }
      graph.updateNode(node.id, { name })
    }
    writeFileSync(output, await buildFigFile(graph))
    return 0
  } catch (error) {
    console.error(`${input}: ${error instanceof Error ? error.message : String(error)}`)
    return 1
  }
}
