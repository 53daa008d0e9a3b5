// The colours and proportions of the canvas overlays and of the editor's marks drawn into the scene.
import type { Color } from '../../model/graph/nodes/basic-types'
import { BLACK } from '../../model/graph/nodes/editor-constants'

export const SELECTION_COLOR: Readonly<Color> = Object.freeze({ r: 0.23, g: 0.51, b: 0.96, a: 1 })
export const COMPONENT_COLOR: Readonly<Color> = Object.freeze({ r: 0.592, g: 0.278, b: 1, a: 1 })
export const SNAP_GUIDE_COLOR: Readonly<Color> = Object.freeze({ r: 1, g: 0, b: 0.56, a: 1 })
export const DIMENSION_LABEL_COLOR: Readonly<Color> = Object.freeze({ r: 0.949, g: 0.282, b: 0.133, a: 1 })
export const RULER_BACKGROUND_COLOR: Readonly<Color> = Object.freeze({ r: 0.14, g: 0.14, b: 0.14, a: 1 })
export const RULER_TICK_COLOR: Readonly<Color> = Object.freeze({ r: 0.4, g: 0.4, b: 0.4, a: 1 })
export const RULER_TEXT_COLOR: Readonly<Color> = Object.freeze({ r: 0.55, g: 0.55, b: 0.55, a: 1 })
/** Fractions of the ruler's thickness. */
export const RULER_TEXT_BASELINE = 0.65
export const RULER_MAJOR_TICK = 0.5
export const RULER_MINOR_TICK = 0.25
/** A tick is major when its position modulo the major step is below this. */
export const RULER_TICK_EPSILON = 0.01
export const RULER_HIGHLIGHT_ALPHA = 0.3
export const MARQUEE_FILL_ALPHA = 0.08
export const OUTLINE_ALPHA = 0.6
export const SECONDARY_OVERLAY_ALPHA = 0.5
export const DROP_TARGET_ALPHA = 0.8
/** Screen pixels. */
export const VERTEX_MARKER_RADIUS = 2.5
export const LAYOUT_OVERLAY_STROKE_WIDTH = 1.5
export const PADDING_OVERLAY_COLOR: Readonly<Color> = Object.freeze({ r: 0.28, g: 0.64, b: 1, a: 0.82 })
export const PADDING_OVERLAY_FILL: Readonly<Color> = Object.freeze({ r: 0.28, g: 0.64, b: 1, a: 0.1 })
export const GAP_OVERLAY_COLOR: Readonly<Color> = Object.freeze({ r: 1, g: 0.32, b: 0.68, a: 0.78 })
export const GAP_OVERLAY_FILL: Readonly<Color> = Object.freeze({ r: 1, g: 0.32, b: 0.68, a: 0.1 })
export const COMPONENT_SET_BORDER_WIDTH = 1.5
export const FLASH_COLOR = SELECTION_COLOR
export const AI_ACTIVE_COLOR: Readonly<Omit<Color, 'a'>> = Object.freeze({ r: 0.26, g: 0.52, b: 0.96 })
export const AI_DONE_COLOR: Readonly<Omit<Color, 'a'>> = Object.freeze({ r: 0.16, g: 0.73, b: 0.36 })
export const AI_PULSE_PERIOD_MS = 1500
export const TEXT_SELECTION_COLOR: Readonly<Color> = Object.freeze({ r: 0.26, g: 0.52, b: 0.96, a: 0.3 })
export const CARET_COLOR = BLACK
