// Exports a page (its top-level nodes) or a node of a .fig file to PNG, JPEG, WebP, SVG, PDF or PPTX.
//   node tools/export-fig.mjs FILE.fig OUT.{png,jpg,webp,svg,pdf,pptx} [--node ID] [--page N] [--scale S]
import { readFileSync, writeFileSync } from 'node:fs'
import { extname } from 'node:path'
import { EXPORT_FORMATS, exportFig, type ExportFormat } from '../web/files/headless/export-fig-file'
import { fontManager } from '../web/render/fonts/font-manager'
import { parseArguments } from './fig-arguments'
import { fontconfigLoader } from './system-fonts'

const USAGE = 'usage: node tools/export-fig.mjs FILE.fig OUT.{png,jpg,webp,svg,pdf,pptx} [--node ID] [--page N] [--scale S]'

/** The PDF writer parses SVG with the page's DOM parser; outside a page a DOM stands in. */
async function installDom(): Promise<void> {
  if (typeof DOMParser !== 'undefined') return
  const { Window } = await import('happy-dom')
  const window = new Window()
  Object.assign(globalThis, { DOMParser: window.DOMParser, document: window.document })
}

export async function main(args: string[]): Promise<number> {
  let request: ReturnType<typeof parseArguments>
  let format: ExportFormat
  try {
    request = parseArguments(args, USAGE)
    if (request.region || request.size) throw new Error(USAGE)
    const extension = extname(request.out).slice(1).toLowerCase().replace(/^jpeg$/, 'jpg')
    if (!(EXPORT_FORMATS as readonly string[]).includes(extension)) throw new Error(`Unknown export format: ${extension}\n${USAGE}`)
    format = extension as ExportFormat
  } catch (error) {
    console.error(error instanceof Error ? error.message : String(error))
    return 2
  }
  try {
    fontManager.setHostFontLoader(fontconfigLoader)
    if (format === 'pdf') await installDom()
    const bytes = await exportFig(new Uint8Array(readFileSync(request.file)), { format, node: request.node, page: request.page, scale: request.scale })
    writeFileSync(request.out, bytes)
    return 0
  } catch (error) {
    console.error(`${request.file}: ${error instanceof Error ? error.message : String(error)}`)
    return 1
  }
}
