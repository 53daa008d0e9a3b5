// A text node as one SVG text element per drawn line at the line's baseline, its style runs as tspans.
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { TextRunStyle } from '../../../model/graph/nodes/text-types'
import { nodeTextDirection } from '../../fonts/text-operations'
import { shapedPieces, type ShapedPiece } from '../../text/shaped-text'
import type { TextLine } from '../paragraph-lines'
import { paintAttributes, type Attributes, type SvgContext } from './svg-paints'
import { el, num, type SvgChild, type SvgElement } from './svg-xml'

const DECORATION: Record<string, string> = { UNDERLINE: 'underline', STRIKETHROUGH: 'line-through' }

function runAttributes(context: SvgContext, node: SceneNode, style: TextRunStyle): Attributes {
  const fill = style.fills?.find((paint) => paint.visible && paint.type === 'SOLID')
  return {
    'font-family': style.fontFamily || null,
    'font-size': style.fontSize ? num(style.fontSize) : null,
    'font-weight': style.fontWeight !== undefined ? style.fontWeight : null,
    'font-style': style.italic === undefined ? null : style.italic ? 'italic' : 'normal',
    'letter-spacing': style.letterSpacing !== undefined ? num(style.letterSpacing) : null,
    'text-decoration': style.textDecoration ? (DECORATION[style.textDecoration] ?? 'none') : null,
    ...(fill ? paintAttributes(context, fill, node) : {}),
  }
}

/** The characters of one line: plain text where no run applies, a tspan for each run, in text order. */
function lineContent(context: SvgContext, node: SceneNode, pieces: readonly ShapedPiece[], line: TextLine): SvgChild[] {
  const children: SvgChild[] = []
  let at = 0
  for (const { text, style } of pieces) {
    const part = text.slice(Math.max(0, line.start - at), Math.max(0, line.end - at))
    at += text.length
    if (part) children.push(style ? el('tspan', runAttributes(context, node, style), [part]) : part)
  }
  return children
}

/** The node's text, one element per line; without a line layout the whole text on the first baseline. */
export function textElements(context: SvgContext, node: SceneNode): SvgElement[] {
  const rtl = nodeTextDirection(node) === 'RTL'
  const align = node.textAlignHorizontal
  const atEnd = rtl ? align === 'LEFT' : align === 'RIGHT'
  const fill = paintAttributes(context, node.fills.find((paint) => paint.visible), node) ?? { fill: 'none' }
  const pieces = shapedPieces(node)
  const length = pieces.reduce((sum, piece) => sum + piece.text.length, 0)
  const lines = context.textLines?.(node) ?? [{ start: 0, end: length, baseline: node.fontSize || 14 }]
  return lines
    .filter((line) => line.end > line.start)
    .map((line) =>
      el(
        'text',
        {
          x: align === 'CENTER' ? num(node.width / 2) : atEnd ? num(node.width) : 0,
          y: num(line.baseline),
          'font-family': node.fontFamily || null,
          'font-size': node.fontSize ? num(node.fontSize) : null,
          'font-weight': node.fontWeight !== 400 ? node.fontWeight : null,
          'font-style': node.italic ? 'italic' : null,
          ...fill,
          direction: rtl ? 'rtl' : null,
          'text-anchor': align === 'CENTER' ? 'middle' : atEnd ? 'end' : null,
          'text-decoration': DECORATION[node.textDecoration] ?? null,
          'letter-spacing': node.letterSpacing ? num(node.letterSpacing) : null,
        },
        lineContent(context, node, pieces, line),
      ),
    )
}
