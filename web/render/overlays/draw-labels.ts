// Section titles, component labels and the selected frame's title, drawn in screen pixels and turned with
// their nodes; texts come from the label paragraph cache, and nothing shows until the fonts load.
import type { Canvas, Paragraph } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { contrastRatio } from '../color/contrast'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { resolveFillColor } from '../renderer/paint-colors'
import { COMPONENT_COLOR, SELECTION_COLOR } from '../renderer/overlay-style'
import { LabelCache } from './label-cache'
import { COMPONENT_LABEL_SIZE, componentLabelBox, FRAME_TITLE_SIZE, frameTitleBox, SECTION_TITLE_SIZE, sectionTitleBox } from './label-geometry'
import { inNodeFrame, type ScreenView } from './overlay-geometry'
import { BLACK, fillWith, WHITE } from './overlay-paint'

const SECTION_GREY = { r: 0.37, g: 0.37, b: 0.37 }
const SECTION_RADIUS = 5
const SECTION_TEXT_INSET = 8
/** Titles and labels sit above their nodes; the view query reaches this far (screen pixels) beyond a box. */
const LABEL_REACH = 40

function labelParagraph(r: CanvasRenderer, text: string, size: number, maxWidth: number, color: Omit<Color, 'a'>): Paragraph | null {
  if (!r.fontsLoaded) return null
  return r.labelParagraphs.get(r.ck, r.fontProvider, r.fontGeneration, text, size, maxWidth, color)
}

/** The pill's own colour: the section's first fill when it shows, else grey. */
function sectionPillColor(graph: SceneGraph, node: SceneNode): Color {
  const fill = node.fills[0]
  if (!fill || fill.visible === false) return { ...SECTION_GREY, a: 1 }
  const color = resolveFillColor(fill, 0, node, graph)
  return { ...color, a: color.a * (fill.opacity ?? 1) }
}

/** Black or white, whichever stands out more against the pill over the page; black on a tie. */
export function sectionTextColor(pill: Color, page: Omit<Color, 'a'>): Omit<Color, 'a'> {
  const a = Math.min(1, Math.max(0, pill.a))
  const shown = { r: pill.r * a + page.r * (1 - a), g: pill.g * a + page.g * (1 - a), b: pill.b * a + page.b * (1 - a), a: 1 }
  return contrastRatio(shown, { ...WHITE, a: 1 }) > contrastRatio(shown, { ...BLACK, a: 1 }) ? WHITE : BLACK
}

const worldView = (r: CanvasRenderer) => ({ x: r.worldViewport.x, y: r.worldViewport.y, width: r.worldViewport.w, height: r.worldViewport.h })

export function drawSectionTitles(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView): void {
  if (!r.fontsLoaded) return
  for (const entry of LabelCache.inView(r.labels.sections, worldView(r), LABEL_REACH / view.zoom)) {
    const node = graph.getNode(entry.nodeId)
    const box = node && sectionTitleBox(r, node, entry.nested, view.zoom)
    if (!node || !box) continue
    const pill = sectionPillColor(graph, node)
    const paragraph = labelParagraph(r, node.name, SECTION_TITLE_SIZE, box.textLimit, sectionTextColor(pill, r.pageColor))
    inNodeFrame(canvas, view, graph, node, () => {
      canvas.drawRRect(r.ck.RRectXY(r.ck.XYWHRect(box.x, box.y, box.width, box.height), SECTION_RADIUS, SECTION_RADIUS), fillWith(r, pill, pill.a))
      if (paragraph) canvas.drawParagraph(paragraph, box.x + SECTION_TEXT_INSET, box.y + (box.height - paragraph.getHeight()) / 2)
    })
  }
}

/** One diamond for a component, four small ones for a component set, centred at (cx, cy). */
function drawComponentIcon(r: CanvasRenderer, canvas: Canvas, set: boolean, cx: number, cy: number): void {
  const diamond = (x: number, y: number, half: number) => {
    const builder = new r.ck.PathBuilder()
    builder.addPolygon([x, y - half, x + half, y, x, y + half, x - half, y], true)
    const path = builder.detachAndDelete()
    canvas.drawPath(path, fillWith(r, COMPONENT_COLOR))
    path.delete()
  }
  if (!set) return diamond(cx, cy, 5)
  for (const [dx, dy] of [[-1, -1], [1, -1], [1, 1], [-1, 1]] as const) diamond(cx + dx * 3.25, cy + dy * 3.25, 2.25)
}

export function drawComponentLabels(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView): void {
  if (!r.fontsLoaded) return
  for (const entry of LabelCache.inView(r.labels.components, worldView(r), LABEL_REACH / view.zoom)) {
    const node = graph.getNode(entry.nodeId)
    const box = node && componentLabelBox(r, node, view.zoom)
    if (!node || !box) continue
    const paragraph = labelParagraph(r, node.name, COMPONENT_LABEL_SIZE, box.textLimit, COMPONENT_COLOR)
    const line = box.y + box.height
    inNodeFrame(canvas, view, graph, node, () => {
      drawComponentIcon(r, canvas, node.type === 'COMPONENT_SET', 5, line - 3.25)
      if (paragraph) canvas.drawParagraph(paragraph, 14, box.y)
    })
  }
}

export function drawFrameTitle(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, view: ScreenView, node: SceneNode): void {
  const box = frameTitleBox(r, node, view.zoom)
  const paragraph = box && labelParagraph(r, node.name, FRAME_TITLE_SIZE, box.textLimit, SELECTION_COLOR)
  if (box && paragraph) inNodeFrame(canvas, view, graph, node, () => canvas.drawParagraph(paragraph, box.x, box.y))
}
