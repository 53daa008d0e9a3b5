/** The major ruler step in canvas units at a zoom: 1, 2 or 5 times a power of ten near 100 screen pixels. */
export function rulerStep(zoom: number): number {
  const t = 100 / zoom
  const n = 10 ** Math.floor(Math.log10(t))
  const ratio = t / n
  return ratio <= 1 ? n : ratio <= 2 ? 2 * n : ratio <= 5 ? 5 * n : 10 * n
}
