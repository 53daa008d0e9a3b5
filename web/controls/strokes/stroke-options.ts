// The stroke section's option lists, the default stroke and the dash defaults.
import type { Stroke } from '../../model/graph/nodes/paint-types'

export const STROKE_ALIGN_OPTIONS = [
  { value: 'INSIDE', label: 'Inside' },
  { value: 'CENTER', label: 'Center' },
  { value: 'OUTSIDE', label: 'Outside' },
] as const

export const STROKE_CAP_OPTIONS = [
  { value: 'NONE', label: 'Butt cap' },
  { value: 'ROUND', label: 'Round cap' },
  { value: 'SQUARE', label: 'Square cap' },
  { value: 'ARROW_LINES', label: 'Line arrow' },
  { value: 'ARROW_EQUILATERAL', label: 'Triangle arrow' },
] as const

export const STROKE_JOIN_OPTIONS = [
  { value: 'MITER', label: 'Miter join' },
  { value: 'BEVEL', label: 'Bevel join' },
  { value: 'ROUND', label: 'Round join' },
] as const

export type StrokeSide = 'ALL' | 'TOP' | 'BOTTOM' | 'LEFT' | 'RIGHT' | 'CUSTOM'

export const STROKE_SIDE_OPTIONS: readonly { value: StrokeSide; label: string }[] = [
  { value: 'ALL', label: 'All' },
  { value: 'TOP', label: 'Top' },
  { value: 'BOTTOM', label: 'Bottom' },
  { value: 'LEFT', label: 'Left' },
  { value: 'RIGHT', label: 'Right' },
  { value: 'CUSTOM', label: 'Custom' },
]

export const BORDER_SIDES = ['top', 'right', 'bottom', 'left'] as const
export type BorderSide = (typeof BORDER_SIDES)[number]

export const defaultStroke: Readonly<Stroke> = Object.freeze({ color: { r: 0, g: 0, b: 0, a: 1 }, weight: 1, opacity: 1, visible: true, align: 'CENTER' })

export const DEFAULT_DASH = 6
export const DEFAULT_GAP = 6
