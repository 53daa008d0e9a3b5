// What image placing and opening tell the user; the application shows these in its own words.

export interface ImageNotices {
  /** Images too large to be decoded were left out of a placement. */
  imagesTooLarge(names: readonly string[]): void
  /** A document just opened refers to images that are missing from it or cannot be read. */
  imagesUnavailable(count: number): void
}

const consoleNotices: ImageNotices = {
  imagesTooLarge: (names) => console.warn('[Images] Too large to place:', names.join(', ')),
  imagesUnavailable: (count) => console.warn(`[Images] ${count} images could not be loaded`),
}

let current: ImageNotices = consoleNotices

export const imageNotices: ImageNotices = {
  imagesTooLarge: (names) => current.imagesTooLarge(names),
  imagesUnavailable: (count) => current.imagesUnavailable(count),
}

/** Set once by the application. */
export function provideImageNotices(notices: ImageNotices): void {
  current = notices
}
