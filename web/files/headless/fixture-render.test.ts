// The real files rendered headlessly and compared with the thumbnails Figma made of them.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs'
import { unzipSync } from 'fflate'
import { beforeAll, describe, expect, test } from 'vitest'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { FIXTURES_DIR, hasFixtures } from '../fig/test-support'
import { renderFig, thumbnailMeta } from './render-fig-file'
import { initCanvasKit } from '../../render/canvaskit/init-canvaskit'
import { decodePng, meanAbsoluteError, ssim } from '../../render/test-support/image-compare'

const OUT = new URL('../../../test-results/render/', import.meta.url)

/**
 * Least SSIM and largest mean absolute error accepted per file. Plain shapes must match closely; the noise file
 * draws its text in a face we do not ship (Inter stands in), its blur is uniform where Figma fades it in, and its
 * noise is our own grain, so it is held to a looser bound.
 */
const LIMITS: Record<string, { ssim: number; mae: number }> = {
  'corners.fig': { ssim: 0.99, mae: 0.003 },
  'stacks_wrap.fig': { ssim: 0.985, mae: 0.006 },
  'vector.fig': { ssim: 0.985, mae: 0.005 },
  'noise_and_grain.fig': { ssim: 0.72, mae: 0.05 },
}

async function compare(name: string, wrongFill = false) {
  const ck = await initCanvasKit()
  const archive = new Uint8Array(readFileSync(FIXTURES_DIR + 'fig/' + name))
  const thumbnail = unzipSync(archive, { filter: (entry) => entry.name === 'thumbnail.png' })['thumbnail.png']!
  const meta = thumbnailMeta(archive)!
  const { png } = await renderFig(archive, { scale: 1, page: 0, region: meta.region, size: meta.size }, wrongFill ? misfill : undefined)
  expect(png).not.toBeNull()
  mkdirSync(OUT, { recursive: true })
  writeFileSync(new URL(name.replace('.fig', wrongFill ? '-wrong-fill.png' : '.png'), OUT), png!)
  const ours = decodePng(ck, png!)
  const theirs = decodePng(ck, thumbnail)
  return { ssim: ssim(ours, theirs), mae: meanAbsoluteError(ours, theirs) }
}

/** Paints the largest visible filled node of the page a saturated blue instead of its own fill. */
function misfill(graph: SceneGraph): void {
  const page = graph.getPages()[0]!
  const filled = graph
    .flattenTree(page.id)
    .map((entry) => entry.node)
    .filter((node) => node.type !== 'CANVAS' && node.fills.some((fill) => fill.visible))
    .sort((a, b) => b.width * b.height - a.width * a.height)
  graph.updateNode(filled[0]!.id, { fills: [{ type: 'SOLID', color: { r: 0.1, g: 0.2, b: 0.9, a: 1 }, opacity: 1, visible: true }] })
}

describe.skipIf(!hasFixtures)('rendering the real files', () => {
  beforeAll(() => initCanvasKit())

  test.each(Object.keys(LIMITS))('%s comes close to its thumbnail', async (name) => {
    const score = await compare(name)
    console.log(`${name}: SSIM ${score.ssim.toFixed(4)}, MAE ${score.mae.toFixed(4)}`)
    expect(score.ssim).toBeGreaterThanOrEqual(LIMITS[name]!.ssim)
    expect(score.mae).toBeLessThanOrEqual(LIMITS[name]!.mae)
  })

  test('a rendering with one fill deliberately wrong fails the same check', async () => {
    const score = await compare('stacks_wrap.fig', true)
    const limits = LIMITS['stacks_wrap.fig']!
    console.log(`stacks_wrap.fig with a wrong fill: SSIM ${score.ssim.toFixed(4)}, MAE ${score.mae.toFixed(4)}`)
    expect(score.ssim < limits.ssim || score.mae > limits.mae).toBe(true)
  })
})
