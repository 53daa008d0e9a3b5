// PPTX export: one slide per top-level node, written as editable shapes and text where PowerPoint can show them
// and as embedded raster images where it cannot, with statistics of both.
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { encodeBase64 } from '../../../model/graph/nodes/base64'
import { CONTAINER_TYPES, NATIVE_SHAPE_TYPES, fallbackReason, frameBackgroundReason, hasClippedContent } from './pptx-reasons'
import { defaultRasterize, type RenderEnvironment } from './pptx-raster'
import { writeShape } from './pptx-shapes'
import { countFallback, type PptxRasterize, type PptxStats, type SlideContext } from './pptx-slide'
import { writeText } from './pptx-text'
import { GEOMETRY_TOLERANCE, boxPlacement, hexColor, slideSpaceFor, transparency } from './pptx-units'

export type { PptxStats } from './pptx-slide'

export interface PptxExportOptions {
  rasterize?: PptxRasterize
  context?: RenderEnvironment
  fallbackScale?: number
  onStats?: (stats: PptxStats) => void
}

const LANDSCAPE_WIDTH_IN = 13.333
const PORTRAIT_WIDTH_IN = 7.5
const DEFAULT_FALLBACK_SCALE = 2

async function writeImage(context: SlideContext, node: SceneNode, reason: string | null, opacity: number, paintOnly: boolean): Promise<void> {
  const image = await context.rasterize([node.id], context.fallbackScale, { paintOnly })
  if (!image) {
    context.stats.skipped += 1
    return
  }
  context.slide.addImage({ data: `data:image/png;base64,${encodeBase64(image.png)}`, ...boxPlacement(context.space, image.bounds), transparency: transparency(opacity) })
  if (reason) countFallback(context.stats, reason)
  else context.stats.editable += 1
}

async function writeChildren(context: SlideContext, node: SceneNode, opacity: number): Promise<void> {
  for (const id of node.childIds) {
    const child = context.space.graph.getNode(id)
    if (child) await writeNode(context, child, opacity)
  }
}

async function writeNode(context: SlideContext, node: SceneNode, inherited: number): Promise<void> {
  if (!node.visible) {
    context.stats.skipped += 1
    return
  }
  const opacity = inherited * node.opacity
  const reason = fallbackReason(context.space, node)
  // A raster image carries the node's own opacity already; only what it inherits is added.
  if (reason) return writeImage(context, node, reason, inherited, false)
  if (node.type === 'TEXT') {
    if (!writeText(context, node, opacity)) context.stats.skipped += 1
    return
  }
  if (node.childIds.length === 0 && node.fills.some((fill) => fill.visible && fill.type === 'IMAGE')) return writeImage(context, node, null, inherited, false)
  if (NATIVE_SHAPE_TYPES.has(node.type)) writeShape(context, node, opacity)
  if (CONTAINER_TYPES.has(node.type)) await writeChildren(context, node, opacity)
}

function fillsSlideBackground(context: SlideContext, frame: SceneNode): boolean {
  const fill = frame.fills.find((paint) => paint.visible)
  if (fill?.type !== 'SOLID' || !context.contentFillsSlide) return false
  if (frame.strokes.some((stroke) => stroke.visible) || frame.effects.some((effect) => effect.visible && effect.type === 'INNER_SHADOW')) return false
  const radii = [frame.cornerRadius, frame.topLeftRadius, frame.topRightRadius, frame.bottomRightRadius, frame.bottomLeftRadius]
  if (radii.some((radius) => radius > 0)) return false
  context.slide.background = { color: hexColor(fill.color), transparency: transparency(frame.opacity * fill.opacity * fill.color.a) }
  return true
}

async function writeRoot(context: SlideContext, root: SceneNode): Promise<void> {
  if (root.type !== 'FRAME') return writeImage(context, root, `root node type ${root.type}`, 1, false)
  const children = root.childIds.map((id) => context.space.graph.getNode(id))
  if (children.some((child) => child?.visible && child.isMask)) return writeImage(context, root, 'contains mask', 1, false)
  if (hasClippedContent(context.space, root)) return writeImage(context, root, 'clipped content', 1, false)
  const background = frameBackgroundReason(root)
  if (background) await writeImage(context, root, background, 1, true)
  else if (!fillsSlideBackground(context, root)) writeShape(context, root, root.opacity)
  await writeChildren(context, root, root.opacity)
}

/** The PPTX bytes of the nodes, a slide each, sized after the first; null when none of them is visible. */
export async function renderNodesToPPTX(graph: SceneGraph, _pageId: string, nodeIds: readonly string[], options: PptxExportOptions = {}): Promise<Uint8Array | null> {
  const roots = nodeIds.map((id) => graph.getNode(id)).filter((node): node is SceneNode => !!node?.visible)
  const first = roots[0]
  if (!first) return null
  const { default: PptxGenJS } = await import('pptxgenjs')
  const pptx = new PptxGenJS()
  const w = Math.max(first.width, 1)
  const h = Math.max(first.height, 1)
  const slideWidth = w >= h ? LANDSCAPE_WIDTH_IN : PORTRAIT_WIDTH_IN
  const slideHeight = (slideWidth * h) / w
  pptx.defineLayout({ name: 'SCENE', width: slideWidth, height: slideHeight })
  pptx.layout = 'SCENE'
  const stats: PptxStats = { editable: 0, fallback: 0, skipped: 0, fallbackReasons: {} }
  const rasterize = options.rasterize ?? defaultRasterize(graph, options.context)
  graph.clearAbsPosCache()
  for (const root of roots) {
    const scale = Math.min(slideWidth / Math.max(root.width, 1), slideHeight / Math.max(root.height, 1))
    const offsetX = (slideWidth - root.width * scale) / 2
    const offsetY = (slideHeight - root.height * scale) / 2
    const context: SlideContext = {
      slide: pptx.addSlide(),
      shapes: pptx.ShapeType,
      space: slideSpaceFor(graph, root, scale, offsetX, offsetY),
      rasterize,
      fallbackScale: options.fallbackScale ?? DEFAULT_FALLBACK_SCALE,
      contentFillsSlide: Math.abs(offsetX) < GEOMETRY_TOLERANCE && Math.abs(offsetY) < GEOMETRY_TOLERANCE,
      stats,
    }
    await writeRoot(context, root)
  }
  const bytes = (await pptx.write({ outputType: 'uint8array' })) as Uint8Array
  options.onStats?.(stats)
  return bytes
}
