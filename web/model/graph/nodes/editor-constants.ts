// Defaults every layer shares: the font family of new text, the colour of pages, and plain black and transparent.
import type { Color } from './basic-types'

export const BLACK: Readonly<Color> = Object.freeze({ r: 0, g: 0, b: 0, a: 1 })
export const TRANSPARENT: Readonly<Color> = Object.freeze({ r: 0, g: 0, b: 0, a: 0 })
export const DEFAULT_PAGE_COLOR: Readonly<Color> = Object.freeze({ r: 0.96, g: 0.96, b: 0.96, a: 1 })
export const DEFAULT_FONT_FAMILY = 'Inter'
