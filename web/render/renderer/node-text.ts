// Text nodes: shaped paragraphs for solid fills, a masked paragraph for other paints, the file's own glyphs or
// recorded picture when the fonts will not come, and the fallback font before any font has loaded.
import type { Canvas, Paint, Paragraph } from 'canvaskit-wasm'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import { caseMappedCharacters } from '../fonts/text-operations'
import { nodeFontReadiness } from '../fonts/font-readiness'
import { pathFromCommandsBlob } from '../geometry/commands-blob-path'
import { providerRegistrationCount } from '../fonts/font-registry'
import type { FallbackFamilies } from '../text/font-families'
import { buildParagraph, fallbacksOf } from '../text/paragraph'
import { nodeFontSize } from '../text/paragraph-style'
import type { CanvasRenderer } from './canvas-renderer'

const onPath = (node: SceneNode) => !!node.textPathData && !!node.textPathBox

/** A fixed-size or truncated text box hides what overflows it. */
export const clipsTextToBox = (node: SceneNode): boolean => (node.textAutoResize === 'NONE' || node.textAutoResize === 'TRUNCATE') && !onPath(node)

/** How far down a block of the given height starts in the node box. */
export function verticalOffset(node: Pick<SceneNode, 'textAlignVertical' | 'height'>, blockHeight: number): number {
  if (node.textAlignVertical === 'CENTER') return Math.max(0, (node.height - blockHeight) / 2)
  if (node.textAlignVertical === 'BOTTOM') return Math.max(0, node.height - blockHeight)
  return 0
}

/** The file's glyph outlines (em units, y up) placed in the node box. */
export function drawDerivedGlyphs(r: CanvasRenderer, canvas: Canvas, node: SceneNode, paint: Paint): boolean {
  const glyphs = node.derivedTextGlyphs
  if (!glyphs?.length) return false
  const ck = r.ck
  const rotated = glyphs.some((glyph) => glyph.rotation)
  const antiAlias = !(node.fontSize === 20 && node.fontWeight === 400)
  paint.setAntiAlias(antiAlias)
  for (const glyph of glyphs) {
    const path = pathFromCommandsBlob(ck, glyph.commandsBlob)
    canvas.save()
    canvas.translate(glyph.x, rotated ? glyph.y : Math.round(glyph.y))
    if (glyph.rotation) canvas.rotate((-glyph.rotation * 180) / Math.PI, 0, 0)
    canvas.scale(glyph.fontSize, -glyph.fontSize)
    canvas.drawPath(path, paint)
    canvas.restore()
    path.delete()
  }
  paint.setAntiAlias(true)
  return true
}

function drawStoredPicture(r: CanvasRenderer, canvas: Canvas, node: SceneNode): boolean {
  if (!node.textPicture || !r.isTextPictureCurrent(node)) return false
  const picture = r.ck.MakePicture(node.textPicture)
  if (!picture) return false
  canvas.drawPicture(picture)
  picture.delete()
  return true
}

/** The node box grown to every laid-out line of the paragraph drawn `top` below the box's top. */
function paintedArea(r: CanvasRenderer, node: SceneNode, paragraph: Paragraph, top: number) {
  let left = 0
  let right = node.width
  for (const line of paragraph.getLineMetrics()) {
    left = Math.min(left, line.left)
    right = Math.max(right, line.left + line.width)
  }
  return r.ck.LTRBRect(left, Math.min(0, top), right, Math.max(node.height, top + paragraph.getHeight()))
}

/** What a node's shaped paragraph depends on beyond the node itself. */
function paragraphStamp(r: CanvasRenderer, color: Float32Array, fallbacks: FallbackFamilies): string {
  return `${r.fontGeneration}|${providerRegistrationCount()}|${color.join(',')}|${fallbacks.arabic.join(',')}|${fallbacks.cjk.join(',')}`
}

function drawParagraph(r: CanvasRenderer, canvas: Canvas, node: SceneNode, paint: Paint, solid: boolean): void {
  const color = solid ? paint.getColor() : Float32Array.of(0, 0, 0, 1)
  const fallbacks = fallbacksOf(r.fontManager)
  const paragraph = r.textParagraphs.get(node, paragraphStamp(r, color, fallbacks), () =>
    buildParagraph(r, node, { r: color[0]!, g: color[1]!, b: color[2]!, a: color[3]! }, { halfLeading: true, fallbacks }),
  )
  const top = verticalOffset(node, paragraph.getHeight())
  if (solid) {
    canvas.drawParagraph(paragraph, 0, top)
    return
  }
  // Other paints fill the text's shape; the painted area takes in lines that outgrow the box, which the
  // paint (laid out for the box) reaches by clamping.
  canvas.saveLayer()
  canvas.drawParagraph(paragraph, 0, top)
  canvas.saveLayer(r.srcInPaint)
  canvas.drawRect(paintedArea(r, node, paragraph, top), paint)
  canvas.restore()
  canvas.restore()
}

function drawFallbackText(r: CanvasRenderer, canvas: Canvas, node: SceneNode, paint: Paint): void {
  const text = caseMappedCharacters(node.text, node.textCase, node.textLanguage)
    .map((character) => character.text)
    .join('')
  const size = nodeFontSize(node)
  r.textFont.setSize(size)
  canvas.drawText(text, 0, verticalOffset(node, size * 1.2) + size, paint, r.textFont)
}

export function renderText(r: CanvasRenderer, canvas: Canvas, node: SceneNode, fill: Fill, paint: Paint): void {
  if (!node.text) return
  const clip = clipsTextToBox(node)
  canvas.save()
  try {
    if (clip) canvas.clipRect(r.ck.XYWHRect(0, 0, node.width, node.height), r.ck.ClipOp.Intersect, true)
    if (!r.fontsLoaded) {
      drawFallbackText(r, canvas, node, paint)
      return
    }
    const readiness = nodeFontReadiness(r, node, { manager: r.fontManager })
    if (readiness === 'pending') return
    // Fonts will not come: the file's own drawing of the text where it has one, else what the loaded faces draw,
    // so that one character no font has does not hide a typed text.
    if (readiness === 'exhausted' && (drawStoredPicture(r, canvas, node) || drawDerivedGlyphs(r, canvas, node, paint))) return
    if (onPath(node) && (readiness === 'substituted' || node.derivedTextGlyphs?.length)) {
      drawDerivedGlyphs(r, canvas, node, paint)
      return
    }
    drawParagraph(r, canvas, node, paint, fill.type === 'SOLID')
  } finally {
    canvas.restore()
  }
}
