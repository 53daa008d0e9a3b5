import type { Point, Rect } from './basic-types'
import type { Fill } from './paint-types'
import type { VectorNetwork } from './vector-types'

export type TextCase = 'ORIGINAL' | 'UPPER' | 'LOWER' | 'TITLE'
export type TextDecoration = 'NONE' | 'UNDERLINE' | 'STRIKETHROUGH'
export type TextDecorationStyle = 'SOLID' | 'DOTTED' | 'WAVY'

/** A variable-font axis value; `axis` is a four-letter tag such as `wght` or an axis name. */
export interface FontVariation {
  axis: string
  value: number
}

/** An OpenType feature switch; `tag` is four upper-case letters such as `LIGA`. */
export interface FontFeature {
  tag: string
  enabled: boolean
}

/** The style of a character range; an absent key means the node's own value applies. */
export interface TextRunStyle {
  fontFamily?: string
  fontWeight?: number
  italic?: boolean
  fontSize?: number
  letterSpacing?: number
  lineHeight?: number | null
  textLanguage?: string | null
  textDecoration?: TextDecoration
  textDecorationStyle?: TextDecorationStyle
  textDecorationThickness?: number | null
  textDecorationSkipInk?: boolean
  textUnderlineOffset?: number | null
  textDecorationFills?: Fill[]
  textCase?: TextCase
  fills?: Fill[]
  fontVariations?: FontVariation[]
  fontFeatures?: FontFeature[]
}

/** A character range of `text` (UTF-16 code units) with its own style. */
export interface StyleRun {
  start: number
  length: number
  style: TextRunStyle
}

/** A glyph outline recorded by a file, placed in node coordinates. */
export interface DerivedTextGlyph {
  commandsBlob: Uint8Array
  x: number
  y: number
  fontSize: number
  rotation: number
}

/** Text set along a path: the path, the size it was stored at, and where the text starts on it. */
export interface TextPathData {
  network: VectorNetwork
  normalizedSize: Point
  tValue: number
  forward: boolean
}

export type TextPathBox = Rect
