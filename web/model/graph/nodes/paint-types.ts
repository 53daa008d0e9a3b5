import type { Color, Matrix, Point } from './basic-types'

export type BlendMode =
  | 'PASS_THROUGH'
  | 'NORMAL'
  | 'DARKEN'
  | 'MULTIPLY'
  | 'COLOR_BURN'
  | 'LIGHTEN'
  | 'SCREEN'
  | 'COLOR_DODGE'
  | 'OVERLAY'
  | 'SOFT_LIGHT'
  | 'HARD_LIGHT'
  | 'DIFFERENCE'
  | 'EXCLUSION'
  | 'HUE'
  | 'SATURATION'
  | 'COLOR'
  | 'LUMINOSITY'

export type FillType =
  | 'SOLID'
  | 'GRADIENT_LINEAR'
  | 'GRADIENT_RADIAL'
  | 'GRADIENT_ANGULAR'
  | 'GRADIENT_DIAMOND'
  | 'IMAGE'
  | 'VIDEO'
  | 'PATTERN'
  | 'NOISE'
  | 'CUSTOM'

export type ImageScaleMode = 'FILL' | 'FIT' | 'CROP' | 'TILE'

export interface GradientStop {
  color: Color
  position: number
}

/** One paint of `fills`, `textDecorationFills`, a style run's fills or a geometry path's fills. */
export interface Fill {
  type: FillType
  color: Color
  opacity: number
  visible: boolean
  blendMode?: BlendMode
  gradientStops?: GradientStop[]
  gradientTransform?: Matrix
  imageHash?: string
  imageScaleMode?: ImageScaleMode
  imageTransform?: Matrix
  scale?: number
  sourceNodeId?: string
  spacing?: number
  patternSpacing?: Point
  patternTileType?: string
  horizontalAlignment?: string
  verticalAlignment?: string
  noiseType?: string
  density?: number
  noiseSize?: Point
  customEffectId?: string
}

export type StrokeAlign = 'INSIDE' | 'CENTER' | 'OUTSIDE'
export type StrokeCap = 'NONE' | 'ROUND' | 'SQUARE' | 'ARROW_LINES' | 'ARROW_EQUILATERAL'
export type StrokeJoin = 'MITER' | 'BEVEL' | 'ROUND'

export interface Stroke {
  color: Color
  weight: number
  opacity: number
  visible: boolean
  align: StrokeAlign
  cap?: StrokeCap
  join?: StrokeJoin
  dashPattern?: number[]
}

export type EffectType = 'DROP_SHADOW' | 'INNER_SHADOW' | 'LAYER_BLUR' | 'BACKGROUND_BLUR' | 'FOREGROUND_BLUR'

export interface Effect {
  type: EffectType
  color: Color
  offset: Point
  radius: number
  spread: number
  visible: boolean
  blendMode: BlendMode
  showShadowBehindNode: boolean
}
