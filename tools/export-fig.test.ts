// The exports of the shared .fig fixtures checked with Debian's tools: rsvg-convert draws each first frame's SVG
// and pdftoppm its PDF, and both must look like our own PNG of the frame. The pictures are left in
// test-results/exports for a look.
import { execFileSync } from 'node:child_process'
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { Window } from 'happy-dom'
import { beforeAll, describe, expect, test } from 'vitest'
import { decodeFigDocument } from '../web/files/fig/decode-fig-document'
import { exportFig, type ExportFormat } from '../web/files/headless/export-fig-file'
import { initCanvasKit } from '../web/render/canvaskit/init-canvaskit'
import { fontManager } from '../web/render/fonts/font-manager'
import { decodePng, ssim } from '../web/render/test-support/image-compare'
import { fontconfigLoader } from './system-fonts'

const FIXTURES = join(__dirname, '../../shared/fixtures/fig')
const OUT = join(__dirname, '../test-results/exports')
const FLOOR = 0.9
// This fixture's blurred text (two lines in each box) is set in a face no viewer here has, so each draws it in
// another fallback face; the PDF library also draws no SVG filters, so its text stays sharp.
const LOWER: Record<string, { svg: number; pdf: number }> = { 'noise_and_grain.fig': { svg: 0.82, pdf: 0.72 } }
const fixtures = existsSync(FIXTURES) ? readdirSync(FIXTURES).filter((name) => name.endsWith('.fig')) : []
if (fixtures.length === 0) console.log(`[export checks] skipped: no fixtures in ${FIXTURES}`)

beforeAll(() => {
  mkdirSync(OUT, { recursive: true })
  fontManager.setHostFontLoader(fontconfigLoader)
  const window = new Window()
  Object.assign(globalThis, { DOMParser: window.DOMParser, document: window.document })
})

/** The file id of the first top-level frame of the first page (graph ids differ from one opening to the next). */
function firstFrame(archive: Uint8Array): string {
  const graph = decodeFigDocument(archive, {})
  const page = graph.getPages()[0]!
  const frame = page.childIds.map((id) => graph.getNode(id)!).find((node) => node.type === 'FRAME' && node.visible)
  if (!frame) throw new Error('No frame on the first page')
  return frame.source.id ?? frame.id
}

describe.skipIf(fixtures.length === 0).each(fixtures.length > 0 ? fixtures : ['(no fixtures)'])('%s', (name) => {
  // Read when a test runs: the suite is still collected, and skipped, when there are no fixtures.
  const archive = () => new Uint8Array(readFileSync(join(FIXTURES, name)))
  const base = join(OUT, name.replace(/\.fig$/, ''))
  const exported = async (format: ExportFormat) => {
    const bytes = await exportFig(archive(), { format, node: firstFrame(archive()), page: 0, scale: 1 })
    writeFileSync(`${base}.${format}`, bytes)
    return `${base}.${format}`
  }

  test('rsvg-convert and pdftoppm draw the SVG and PDF exports like our own PNG', async () => {
    const ck = await initCanvasKit()
    const ours = decodePng(ck, readFileSync(await exported('png')))
    const size = ['-w', String(ours.width), '-h', String(ours.height)]
    const svg = await exported('svg')
    execFileSync('xmllint', ['--noout', svg])
    execFileSync('rsvg-convert', [...size, svg, '-o', `${base}.rsvg.png`])
    const pdf = await exported('pdf')
    execFileSync('pdftoppm', ['-png', '-singlefile', '-r', '144', '-scale-to-x', String(ours.width), '-scale-to-y', String(ours.height), pdf, `${base}.pdftoppm`])
    const fromSvg = decodePng(ck, readFileSync(`${base}.rsvg.png`))
    const fromPdf = decodePng(ck, readFileSync(`${base}.pdftoppm.png`))
    console.log(`[export checks] ${name}: SSIM svg ${ssim(ours, fromSvg).toFixed(3)}, pdf ${ssim(ours, fromPdf).toFixed(3)}`)
    expect(ssim(ours, fromSvg)).toBeGreaterThanOrEqual(LOWER[name]?.svg ?? FLOOR)
    expect(ssim(ours, fromPdf)).toBeGreaterThanOrEqual(LOWER[name]?.pdf ?? FLOOR)
  }, 60_000)
})
