// Which dropped or pasted files can be placed as images or SVG.

export const PLACEABLE_RASTER_TYPES: ReadonlySet<string> = new Set(['image/png', 'image/jpeg', 'image/webp', 'image/gif', 'image/avif'])

export type FileLike = Pick<File, 'name' | 'type' | 'arrayBuffer' | 'text'>

export const isPlaceableRaster = (file: Pick<File, 'type'>): boolean => PLACEABLE_RASTER_TYPES.has(file.type)

export const isSvgFile = (file: Pick<File, 'type' | 'name'>): boolean => file.type === 'image/svg+xml' || (file.type === '' && /\.svg$/i.test(file.name))

export const isPlaceableFile = (file: Pick<File, 'type' | 'name'>): boolean => isPlaceableRaster(file) || isSvgFile(file)

/** The raster image files of a paste, in order; SVG files are left to the paste of markup. */
export function clipboardImageFiles(event: Pick<ClipboardEvent, 'clipboardData'>): File[] {
  return [...(event.clipboardData?.files ?? [])].filter(isPlaceableRaster)
}

/** A file's name without its last extension; the whole name when that would leave nothing. */
export function withoutExtension(name: string): string {
  const dot = name.lastIndexOf('.')
  return dot > 0 ? name.slice(0, dot) : name
}
