// The arguments of the .fig command-line tools: an input file, an output file and the render options.
import type { RenderRequest } from '../web/files/headless/render-fig-file'

function numbers(text: string | undefined, count: number, name: string): number[] {
  const values = (text ?? '').split(',').map(Number)
  if (values.length !== count || values.some((value) => !Number.isFinite(value))) throw new Error(`${name} needs ${count} numbers separated by commas`)
  return values
}

export function parseArguments(args: readonly string[], usage: string): RenderRequest & { file: string; out: string } {
  const [file, out, ...rest] = args
  if (!file || !out || file.startsWith('--') || out.startsWith('--')) throw new Error(usage)
  const request: RenderRequest & { file: string; out: string } = { file, out, scale: 1, page: 0 }
  for (let k = 0; k < rest.length; k += 2) {
    const value = rest[k + 1]
    switch (rest[k]) {
      case '--region': {
        const [x, y, width, height] = numbers(value, 4, '--region') as [number, number, number, number]
        request.region = { x, y, width, height }
        break
      }
      case '--size': {
        const [width, height] = numbers(value, 2, '--size') as [number, number]
        request.size = { width, height }
        break
      }
      case '--node':
        if (!value) throw new Error('--node needs a node id')
        request.node = value
        break
      case '--scale':
        request.scale = numbers(value, 1, '--scale')[0]!
        break
      case '--page':
        request.page = numbers(value, 1, '--page')[0]!
        break
      default:
        throw new Error(`Unknown option ${rest[k]}\n${usage}`)
    }
  }
  return request
}
