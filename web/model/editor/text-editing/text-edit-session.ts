// What the editor core needs of the canvas's text editor: the edit it runs and the laid-out paragraph.
import type { SceneNode } from '../../graph/nodes/node-types'

export interface TextParagraphMetrics {
  getLongestLine(): number
  getHeight(): number
}

export interface TextEditState {
  nodeId: string
  text: string
  paragraph: TextParagraphMetrics | null
}

export interface TextEditSession {
  readonly isActive: boolean
  readonly state: TextEditState | null
  setRenderer(renderer: unknown): void
  start(node: SceneNode): void
  stop(): void
  selectAll(): void
  /** Points are in the edited node's own coordinates. */
  selectWordAt(x: number, y: number): void
  setCursorAt(x: number, y: number, extend: boolean): void
  /** Whether the face of the family in the style is loaded: text along a path is edited only then. */
  isFontLoaded(family: string, weight: number, italic: boolean): boolean
}
