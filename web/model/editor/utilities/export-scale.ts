export const minScale = 0.01
export const maxScale = 1024

/** An export setting's scale within its bounds; a value that is not a number becomes the smallest scale. */
export function clampExportScale(scale: number): number {
  return Number.isNaN(scale) ? minScale : Math.min(maxScale, Math.max(minScale, scale))
}
