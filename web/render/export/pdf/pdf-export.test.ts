// @vitest-environment happy-dom
// PDF export checked with poppler: page size, text that comes back out, and the failures it reports.
import { execFileSync } from 'node:child_process'
import { existsSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { afterEach, describe, expect, test, vi } from 'vitest'
import { ProbeScene, redToBlue, solid } from '../../test-support/probe'
import { INVALID_SVG_MESSAGE, renderNodesToPDF } from './pdf-export'
import type { PdfFontSource } from './pdf-text-fonts'

const FACES: Record<string, string> = {
  'DejaVu Sans': '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
  'WenQuanYi Micro Hei': '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc',
}
const diskFonts: PdfFontSource = {
  face: (family) => (FACES[family] && existsSync(FACES[family]) ? new Uint8Array(readFileSync(FACES[family])).buffer : undefined),
  fallbackFamilies: () => ['WenQuanYi Micro Hei'],
}

const folder = mkdtempSync(join(tmpdir(), 'pdf-export-'))
function poppler(tool: string, pdf: Uint8Array, ...args: string[]): string {
  const file = join(folder, 'out.pdf')
  writeFileSync(file, pdf)
  return execFileSync(tool, [...args, file, ...(tool === 'pdftotext' ? ['-'] : [])], { encoding: 'utf8' })
}

afterEach(() => vi.unstubAllGlobals())

describe('renderNodesToPDF', () => {
  test.each([
    [200, 100, 'landscape', '200 x 100 pts'],
    [100, 200, 'portrait', '100 x 200 pts'],
    [150, 150, 'square', '150 x 150 pts'],
  ])('a %i × %i frame gives a %s page of its size', async (width, height, _kind, size) => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { x: 30, y: 40, width, height, fills: [solid(0.2, 0.4, 0.8)] })
    const pdf = await renderNodesToPDF(scene.graph, scene.pageId, [frame.id], { fonts: diskFonts })
    const info = poppler('pdfinfo', pdf!)
    expect(info).toMatch(/Pages:\s+1\n/)
    expect(info).toContain(`Page size:       ${size}`)
  })

  test('only invisible nodes give nothing', async () => {
    const scene = new ProbeScene()
    const hidden = scene.add('FRAME', { width: 10, height: 10, visible: false, fills: [solid(0, 0, 0)] })
    expect(await renderNodesToPDF(scene.graph, scene.pageId, [hidden.id])).toBeNull()
  })

  test('an SVG the parser refuses fails with its own message', async () => {
    const Original = DOMParser
    class RefusingParser {
      parseFromString() {
        return new Original().parseFromString('<parsererror xmlns="http://www.w3.org/1999/xhtml">bad</parsererror>', 'application/xhtml+xml')
      }
    }
    vi.stubGlobal('DOMParser', RefusingParser)
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 10, height: 10, fills: [solid(0, 0, 0)] })
    await expect(renderNodesToPDF(scene.graph, scene.pageId, [frame.id])).rejects.toThrow(INVALID_SVG_MESSAGE)
  })

  test('Cyrillic, Greek and Japanese text comes back out of the PDF, drawn with embedded TrueType faces', async () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 400, height: 200, fills: [solid(1, 1, 1)] })
    const lines = ['Съешь же ещё этих мягких булок', 'Ξεσκεπάζω την ψυχοφθόρα βδελυγμία', 'いろはにほへと ちりぬるを 日本語']
    lines.forEach((text, k) => scene.add('TEXT', { y: 10 + 50 * k, width: 380, height: 40, text, fontFamily: 'DejaVu Sans', fontSize: 16, fills: [solid(0, 0, 0)] }, frame.id))
    scene.add('TEXT', { y: 160, width: 380, height: 30, text: 'Centred Latin', fontFamily: 'Inter', fontSize: 16, textAlignHorizontal: 'CENTER', fills: [solid(0, 0, 0)] }, frame.id)
    const pdf = (await renderNodesToPDF(scene.graph, scene.pageId, [frame.id], { fonts: diskFonts }))!
    const text = poppler('pdftotext', pdf).normalize('NFKC')
    for (const line of lines) expect(text).toContain(line.normalize('NFKC'))
    expect(text).toContain('Centred Latin')
    const fonts = poppler('pdffonts', pdf)
    expect(fonts).toMatch(/CID TrueType\s+Identity-H\s+yes/)
    expect(fonts.match(/CID TrueType/g)).toHaveLength(2)
  })

  test('a text filled with a gradient draws in the mean colour of its stops, not in black', async () => {
    const scene = new ProbeScene()
    const frame = scene.add('FRAME', { width: 120, height: 60, fills: [solid(1, 1, 1)] })
    scene.add('TEXT', { x: 10, y: 5, width: 100, height: 50, text: '██', fontFamily: 'DejaVu Sans', fontSize: 40, fills: [redToBlue()] }, frame.id)
    const pdf = (await renderNodesToPDF(scene.graph, scene.pageId, [frame.id], { fonts: diskFonts }))!
    writeFileSync(join(folder, 'gradient.pdf'), pdf)
    const ppm = execFileSync('pdftoppm', ['-r', '72', '-singlefile', join(folder, 'gradient.pdf')])
    const pixels = ppm.subarray(ppm.length - 120 * 60 * 3)
    const centre = (30 * 120 + 40) * 3
    expect([...pixels.subarray(centre, centre + 3)]).toEqual([128, 0, 128])
  })
})
