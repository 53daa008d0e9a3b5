// A text node as editable PowerPoint text: its runs with their faces, sizes, colours and decorations, in a box
// placed like the node.
import type PptxGenJS from 'pptxgenjs'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { Fill } from '../../../model/graph/nodes/paint-types'
import type { TextRunStyle } from '../../../model/graph/nodes/text-types'
import { applyTextCase } from '../../fonts/text-operations'
import { splitAtStyleRuns } from '../text-runs'
import { shadowOf } from './pptx-shapes'
import type { SlideContext } from './pptx-slide'
import { hexColor, placement, points, slideTransform, transparency } from './pptx-units'

const ALIGN: Record<string, PptxGenJS.HAlign> = { CENTER: 'center', RIGHT: 'right', JUSTIFIED: 'justify' }
const VALIGN: Record<string, PptxGenJS.VAlign> = { CENTER: 'middle', BOTTOM: 'bottom' }

function runOptions(context: SlideContext, node: SceneNode, style: TextRunStyle, scale: number, opacity: number): PptxGenJS.TextPropsOptions {
  const fill: Fill | undefined = style.fills?.find((paint) => paint.visible && paint.type === 'SOLID') ?? node.fills.find((paint) => paint.visible)
  const color = fill?.color ?? { r: 0, g: 0, b: 0, a: 1 }
  const spacing = style.letterSpacing ?? node.letterSpacing
  const decoration = style.textDecoration ?? node.textDecoration
  return {
    fontFace: style.fontFamily || node.fontFamily,
    fontSize: Math.round(points(context.space, (style.fontSize ?? node.fontSize) * scale) * 100) / 100,
    bold: (style.fontWeight ?? node.fontWeight) >= 600,
    italic: style.italic ?? node.italic,
    color: hexColor(color),
    transparency: transparency(opacity * (fill?.opacity ?? 1) * color.a),
    charSpacing: spacing ? points(context.space, spacing * scale) : undefined,
    underline: decoration === 'UNDERLINE' ? { style: 'sng' } : undefined,
    strike: decoration === 'STRIKETHROUGH' ? 'sngStrike' : undefined,
  }
}

/** Writes the node as native text; false when it holds no text. */
export function writeText(context: SlideContext, node: SceneNode, opacity: number): boolean {
  const m = slideTransform(context.space, node)
  if (!node.text || !m) return false
  const scale = Math.min(Math.hypot(m[0]!, m[3]!), Math.hypot(m[1]!, m[4]!))
  const runs = splitAtStyleRuns(node.text, node.styleRuns).map(({ text, style }) => ({
    text: applyTextCase(text, style?.textCase ?? node.textCase),
    options: runOptions(context, node, style ?? {}, scale, opacity),
  }))
  context.slide.addText(runs, {
    ...placement(context.space, node, m),
    align: ALIGN[node.textAlignHorizontal] ?? 'left',
    valign: VALIGN[node.textAlignVertical] ?? 'top',
    margin: 0,
    wrap: !(node.maxLines === 1 || node.textAutoResize === 'WIDTH_AND_HEIGHT'),
    fit: 'shrink',
    lineSpacing: node.lineHeight ? points(context.space, node.lineHeight * scale) : undefined,
    shadow: shadowOf(context.space, node, opacity),
  })
  context.stats.editable += 1
  return true
}
