// The resolution level tiles are rendered at for a device scale: quarter steps upwards, halvings below a quarter.
const QUARTER = 0.25
const SMALLEST = 0.015625

export function tileLevel(deviceScale: number): number {
  if (!Number.isFinite(deviceScale) || deviceScale <= 0) return 1
  if (deviceScale < QUARTER) return Math.max(SMALLEST, QUARTER / 2 ** Math.ceil(Math.log2(QUARTER / deviceScale)))
  return Math.ceil(deviceScale / QUARTER) * QUARTER
}
