// Sizes and recorded pictures of text nodes, for layout, auto-resize and the renderer's picture cache.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { isNodeFontLoaded } from '../fonts/font-readiness'
import type { TextMeasurer, TextSize } from '../../model/editor/services/text-measurer'
import { buildParagraph, paragraphLayoutWidth, UNBOUNDED_WIDTH, type TextRenderer } from './paragraph'

function canShape(renderer: TextRenderer, node: SceneNode): boolean {
  return !!renderer.fontsLoaded && !!renderer.canvasKit && !!renderer.fontProvider && node.type === 'TEXT' && !!node.text && isNodeFontLoaded(renderer, node, { manager: renderer.fontManager })
}

export function measureTextNode(renderer: TextRenderer, node: SceneNode, maxWidth?: number): TextSize | undefined {
  if (!canShape(renderer, node)) return undefined
  const paragraph = buildParagraph(renderer, node)
  try {
    paragraph.layout(paragraphLayoutWidth(node, maxWidth))
    return { width: Math.ceil(paragraph.getLongestLine()), height: Math.ceil(paragraph.getHeight()) }
  } finally {
    paragraph.delete()
  }
}

/** The renderer's measurer, ready for the layout slot. */
export function textMeasurerFor(renderer: TextRenderer): TextMeasurer {
  return (node, maxWidth) => measureTextNode(renderer, node, maxWidth)
}

/** The paragraph drawn in black at the origin, as serialised picture bytes. */
export function buildTextPicture(renderer: TextRenderer, node: SceneNode): Uint8Array | undefined {
  if (!canShape(renderer, node)) return undefined
  const ck = renderer.canvasKit!
  const paragraph = buildParagraph(renderer, node)
  const recorder = new ck.PictureRecorder()
  try {
    const canvas = recorder.beginRecording(ck.XYWHRect(0, 0, node.width || UNBOUNDED_WIDTH, node.height || UNBOUNDED_WIDTH))
    canvas.drawParagraph(paragraph, 0, 0)
    const picture = recorder.finishRecordingAsPicture()
    try {
      return picture.serialize() ?? undefined
    } finally {
      picture.delete()
    }
  } finally {
    recorder.delete()
    paragraph.delete()
  }
}
