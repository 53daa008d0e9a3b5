// Drawing one node and its subtree: culling, transform, opacity and blur layers, the node's own paint, layout
// grids, clipping and masked children.
import type { Canvas } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { effectOutsets, strokeOutset } from '../../model/graph/geometry/outsets'
import { absoluteBounds, localTransform } from '../../model/graph/tree/transform'
import { fontManager } from '../fonts/font-manager'
import { drawBooleanOperation } from './boolean-drawing'
import { needsIsolation, canvasKitBlendMode } from './blend-modes'
import type { CanvasRenderer } from './canvas-renderer'
import { renderComponentSet, renderSection } from './container-drawing'
import { drawLayoutGrids } from './layout-grids'
import { drawMaskedChildren } from './masks'
import { exactSpace, movesExactly, type ExactSpace } from './moved-leaves'
import { drawOwnFills } from './node-fills'
import { renderShape } from './node-paint'
import { drawStrokes } from './node-strokes'
import type { SceneOverlayState, WorldRect } from './overlay-state'
import { DROP_TARGET_ALPHA, SELECTION_COLOR } from './overlay-style'

const CLIPPING_TYPES = new Set(['FRAME', 'COMPONENT', 'INSTANCE'])

function isTextOnPath(node: SceneNode): boolean {
  return !!node.textPathData && (!!node.derivedTextGlyphs?.length || node.strokeGeometry.length > 0)
}

function outside(rect: WorldRect, x: number, y: number, w: number, h: number): boolean {
  return x > rect.x + rect.w || y > rect.y + rect.h || x + w < rect.x || y + h < rect.y
}

/**
 * How far what the node paints may reach beyond its box, generously: strokes with their mitres, shadows and blurs
 * with the falloff of their blur.
 */
function paintReach(node: SceneNode): number {
  const strokes = node.strokes.length > 0 ? strokeOutset(node.strokes, node.strokeCap, node.vectorNetwork) * Math.max(1, node.strokeMiterLimit) : 0
  if (node.effects.length === 0) return strokes
  const effects = effectOutsets(node.effects)
  return strokes + 2 * Math.max(effects.left, effects.right, effects.top, effects.bottom)
}

/** Whether the box lies outside the viewport, and so does everything the node paints around it. */
function outsideWithPaint(r: CanvasRenderer, node: SceneNode, x: number, y: number, w: number, h: number): boolean {
  const view = r.worldViewport
  if (!outside(view, x, y, w, h)) return false
  const reach = paintReach(node)
  return !(reach > 0) || outside(view, x - reach, y - reach, w + 2 * reach, h + 2 * reach)
}

function outsideViewport(r: CanvasRenderer, graph: SceneGraph, node: SceneNode, absX: number, absY: number, underTransform: boolean): boolean {
  if (underTransform) {
    const box = absoluteBounds(node, graph)
    return outsideWithPaint(r, node, box.x, box.y, box.width, box.height)
  }
  if (node.rotation) {
    const side = Math.hypot(node.width, node.height)
    return outsideWithPaint(r, node, absX + node.width / 2 - side / 2, absY + node.height / 2 - side / 2, side, side)
  }
  return outsideWithPaint(r, node, absX, absY, node.width, node.height)
}

/**
 * Whether the node and what it paints around its box lie wholly outside the viewport. Parents that do not clip and
 * text set on a path may draw beyond their box and are never culled; the text-path fields are read only for nodes
 * found outside.
 */
function culled(r: CanvasRenderer, graph: SceneGraph, node: SceneNode, absX: number, absY: number, underTransform: boolean): boolean {
  if (node.childIds.length > 0 && !(CLIPPING_TYPES.has(node.type) && node.clipsContent)) return false
  return outsideViewport(r, graph, node, absX, absY, underTransform) && !isTextOnPath(node)
}

function firstBlur(node: SceneNode) {
  for (const effect of node.effects) if (effect.visible && (effect.type === 'LAYER_BLUR' || effect.type === 'FOREGROUND_BLUR') && effect.radius > 0) return effect
  return undefined
}

export function isEditedVector(node: SceneNode, overlay: SceneOverlayState): boolean {
  return overlay.nodeEditState?.nodeId === node.id
}

export function drawable(node: SceneNode | undefined, overlay: SceneOverlayState): node is SceneNode {
  return !!node && !node.internalOnly && node.visible && !node.isMask && !fontManager.isNodeBlocked(node.id) && !isEditedVector(node, overlay)
}

/** The node's transform in its parent, with a rotation preview applied. */
export function nodeMatrix(node: SceneNode, overlay: SceneOverlayState): number[] {
  const preview = overlay.rotationPreview
  return localTransform(preview && preview.nodeId === node.id ? { ...node, rotation: preview.angle } : node)
}

/**
 * Applies the node's transform. Where it only moves, translating gives the engine the very matrix concatenating
 * would, without copying a matrix into it.
 */
export function applyNodeMatrix(canvas: Canvas, node: SceneNode, overlay: SceneOverlayState): void {
  const matrix = nodeMatrix(node, overlay)
  if (matrix[0] === 1 && matrix[1] === 0 && matrix[3] === 0 && matrix[4] === 1) canvas.translate(matrix[2]!, matrix[5]!)
  else canvas.concat(matrix)
}

/** The node's own drawing under its transform, without children: what sections, sets, booleans and shapes paint. */
export function drawNodeItself(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, node: SceneNode): void {
  if (node.type === 'SECTION') renderSection(r, canvas, node, graph)
  else if (node.type === 'COMPONENT_SET') renderComponentSet(r, canvas, node, graph)
  else if (node.type === 'BOOLEAN_OPERATION') drawBooleanOperation(r, canvas, node, graph)
  else renderShape(r, canvas, node, graph)
}

export function clipToNodeShape(r: CanvasRenderer, canvas: Canvas, node: SceneNode): void {
  r.useShapePath(node, (path) => canvas.clipPath(path, r.ck.ClipOp.Intersect, true))
}

/**
 * Draws the node and its subtree. `space` is given when drawing straight to the surface: the parent's space, where
 * plain leaves may be moved rather than transformed (moved-leaves.ts).
 */
export function renderNode(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, nodeId: string, overlay: SceneOverlayState, parentAbsX = 0, parentAbsY = 0, underTransform = false, space?: ExactSpace): void {
  const node = graph.getNode(nodeId)
  renderNodeOf(r, canvas, graph, node, overlay, parentAbsX, parentAbsY, underTransform, space, !!space && !!node && movesExactly(node, overlay, space))
}

/** renderNode of a node already looked up; `moved` when it is a leaf that moves exactly in `space`. */
export function renderNodeOf(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, node: SceneNode | undefined, overlay: SceneOverlayState, parentAbsX: number, parentAbsY: number, underTransform: boolean, space: ExactSpace | undefined, moved: boolean): void {
  if (!drawable(node, overlay)) return
  r.nodeCount++
  const absX = parentAbsX + node.x
  const absY = parentAbsY + node.y
  if (culled(r, graph, node, absX, absY, underTransform)) {
    r.culledCount++
    return
  }
  if (moved) {
    drawOwnFills(r, canvas, node, graph, node.x, node.y)
    if (node.strokes.length > 0) drawStrokes(r, canvas, node, graph, node.x, node.y)
    return
  }
  const ck = r.ck
  const saved = canvas.save()
  try {
    applyNodeMatrix(canvas, node, overlay)
    if (node.opacity < 1 || needsIsolation(node.blendMode)) {
      const paint = r.opacityPaint
      paint.setAlphaf(Math.max(0, Math.min(1, node.opacity)))
      paint.setBlendMode(canvasKitBlendMode(ck, node.blendMode))
      canvas.saveLayer(paint)
    }
    const blur = firstBlur(node)
    if (blur) {
      const paint = r.effectLayerPaint
      paint.setImageFilter(r.getCachedBlur(blur.radius / 2))
      canvas.saveLayer(paint)
      paint.setImageFilter(null)
    }
    drawNodeItself(r, canvas, graph, node)
    if (overlay.dropTargetId === node.id) {
      const paint = r.auxStroke
      paint.setColor(ck.Color4f(SELECTION_COLOR.r, SELECTION_COLOR.g, SELECTION_COLOR.b, DROP_TARGET_ALPHA))
      paint.setStrokeWidth(2 / r.zoom)
      canvas.drawRect(ck.XYWHRect(0, 0, node.width, node.height), paint)
    }
    drawLayoutGrids(r, canvas, node)
    if (node.type !== 'BOOLEAN_OPERATION' && node.childIds.length > 0) {
      if (CLIPPING_TYPES.has(node.type) && node.clipsContent) clipToNodeShape(r, canvas, node)
      const turned = underTransform || !!node.rotation || node.flipX || node.flipY || overlay.rotationPreview?.nodeId === node.id
      drawMaskedChildren(r, canvas, graph, node, overlay, absX, absY, turned, space && exactSpace(canvas.getTotalMatrix()))
    }
  } finally {
    canvas.restoreToCount(saved)
  }
}

/** The node alone: no children, no opacity layer, no culling. */
export function renderNodeSelf(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, nodeId: string, overlay: SceneOverlayState): void {
  const node = graph.getNode(nodeId)
  if (!node) return
  const saved = canvas.save()
  try {
    applyNodeMatrix(canvas, node, overlay)
    drawNodeItself(r, canvas, graph, node)
  } finally {
    canvas.restoreToCount(saved)
  }
}
