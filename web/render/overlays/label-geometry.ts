// Where the labels above nodes sit, in screen pixels of the node's own turned frame (origin at its top-left
// corner): the drawing and the hit tests share these boxes, so a click lands where the label shows.
import { invert, mapPoint } from '../../model/graph/geometry/matrix'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteTransform } from '../../model/graph/tree/transform'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { textWidth } from './overlay-paint'

export const SECTION_TITLE_SIZE = 12
export const COMPONENT_LABEL_SIZE = 11
export const FRAME_TITLE_SIZE = 11
const SECTION_PADDING = 8
const SECTION_HEIGHT = 24
const SECTION_ABOVE = 30
const SECTION_INSET = 6
const COMPONENT_ICON_SPACE = 14
const COMPONENT_ABOVE = 6
const FRAME_ABOVE = 8

export interface LabelBox {
  x: number
  y: number
  width: number
  height: number
  /** Room for the text, at least 1. */
  textLimit: number
}

export function sectionTitleBox(r: CanvasRenderer, node: SceneNode, nested: boolean, zoom: number): LabelBox | null {
  const w = node.width * zoom
  if (!(w > 0)) return null
  const textLimit = Math.max(1, w - 2 * SECTION_PADDING)
  const width = Math.min(textWidth(r, node.name, SECTION_TITLE_SIZE) + 2 * SECTION_PADDING, w)
  return { x: nested ? SECTION_INSET : 0, y: nested ? SECTION_INSET : -SECTION_ABOVE, width, height: SECTION_HEIGHT, textLimit }
}

export function componentLabelBox(r: CanvasRenderer, node: SceneNode, zoom: number): LabelBox | null {
  const textLimit = node.width * zoom - COMPONENT_ICON_SPACE
  if (!(textLimit > 0)) return null
  const text = Math.min(textWidth(r, node.name, COMPONENT_LABEL_SIZE), textLimit)
  return { x: 0, y: -COMPONENT_ABOVE - COMPONENT_LABEL_SIZE, width: COMPONENT_ICON_SPACE + text, height: COMPONENT_LABEL_SIZE, textLimit }
}

export function frameTitleBox(r: CanvasRenderer, node: SceneNode, zoom: number): LabelBox | null {
  const textLimit = node.width * zoom
  if (!(textLimit > 0)) return null
  const width = Math.min(textWidth(r, node.name, FRAME_TITLE_SIZE), textLimit)
  return { x: 0, y: -FRAME_ABOVE - FRAME_TITLE_SIZE, width, height: FRAME_TITLE_SIZE, textLimit }
}

/** A frame at the top of its page or section shows its name while it is the only selected node. */
export function hasFrameTitle(graph: SceneGraph, node: SceneNode): boolean {
  const parent = node.parentId ? graph.getNode(node.parentId) : undefined
  return node.type === 'FRAME' && (!parent || parent.type === 'CANVAS' || parent.type === 'SECTION')
}

/** Whether a world point falls in a label box placed on the node. */
export function labelBoxContains(graph: SceneGraph, node: SceneNode, box: LabelBox, zoom: number, x: number, y: number): boolean {
  const inverse = invert(absoluteTransform(node, graph))
  if (!inverse) return false
  const local = mapPoint(inverse, { x, y })
  const sx = local.x * zoom
  const sy = local.y * zoom
  return sx >= box.x && sx <= box.x + box.width && sy >= box.y && sy <= box.y + box.height
}
