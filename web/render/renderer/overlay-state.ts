// The parts of the editor's view state that change how the scene itself draws.
export interface SceneOverlayState {
  /** The node drawn at this angle instead of its rotation. */
  rotationPreview?: { nodeId: string; angle: number } | null
  /** The node whose text the text editor shows (its overlay draws the caret and selection). */
  editingTextId?: string | null
  /** The container outlined as the target of a drop. */
  dropTargetId?: string | null
  /** The vector whose points are edited: the overlay draws it, the scene leaves it out. */
  nodeEditState?: { nodeId?: unknown } | null
}

export type RenderLayer = 'full' | 'scene' | 'overlays'

export const EMPTY_OVERLAY: SceneOverlayState = Object.freeze({})

export interface WorldRect {
  x: number
  y: number
  w: number
  h: number
}
