// Renders a .fig file headlessly to PNG: the region its thumbnail shows, a given canvas region, or one node.
//   node tools/render-fig.mjs FILE.fig OUT.png [--region X,Y,W,H --size W,H] [--node ID] [--scale S] [--page N]
import { readFileSync, writeFileSync } from 'node:fs'
import { renderFig } from '../web/files/headless/render-fig-file'
import { parseArguments } from './fig-arguments'

const USAGE = 'usage: node tools/render-fig.mjs FILE.fig OUT.png [--region X,Y,W,H --size W,H] [--node ID] [--scale S] [--page N]'

export async function main(args: string[]): Promise<number> {
  let request: ReturnType<typeof parseArguments>
  try {
    request = parseArguments(args, USAGE)
  } catch (error) {
    console.error(error instanceof Error ? error.message : String(error))
    return 2
  }
  try {
    const { png } = await renderFig(new Uint8Array(readFileSync(request.file)), request)
    if (!png) {
      console.error(`${request.file}: nothing to draw`)
      return 1
    }
    writeFileSync(request.out, png)
    return 0
  } catch (error) {
    console.error(`${request.file}: ${error instanceof Error ? error.message : String(error)}`)
    return 1
  }
}
