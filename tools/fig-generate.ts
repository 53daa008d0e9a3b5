// Writes a large generated .fig file: `node tools/fig-run.mjs generate OUT.fig [NODE_COUNT]`.
import { writeFileSync } from 'node:fs'
import { buildLargeFigFile } from '../web/files/fig/large-document'

export async function main(args: string[]) {
  const [out, count = '100000'] = args
  if (!out || !/^\d+$/.test(count)) {
    console.error('usage: node tools/fig-run.mjs generate OUT.fig [NODE_COUNT]')
    return 2
  }
  const bytes = await buildLargeFigFile(Number(count))
  writeFileSync(out, bytes)
  console.log(`${out}: ${count} nodes, ${bytes.length} bytes`)
  return 0
}
