import type { SceneNode } from '../../graph/nodes/node-types'

export interface TextSize {
  width: number
  height: number
}

/**
 * Measures a text node for layout and auto-resize: its laid-out size, wrapped at `maxWidth` when
 * given; nothing when it cannot measure (fonts not loaded, not a text node, empty text).
 */
export type TextMeasurer = (node: SceneNode, maxWidth?: number) => TextSize | undefined
