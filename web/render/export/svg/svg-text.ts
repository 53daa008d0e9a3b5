// A text node as one SVG text element on a single baseline, its style runs as tspans.
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { TextRunStyle } from '../../../model/graph/nodes/text-types'
import { nodeTextDirection } from '../../fonts/text-operations'
import { splitAtStyleRuns } from '../text-runs'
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

/** The node's characters: plain text where no run applies, a tspan for each run, in text order. */
function content(context: SvgContext, node: SceneNode): SvgChild[] {
  return splitAtStyleRuns(node.text, node.styleRuns).map(({ text, style }) => (style ? el('tspan', runAttributes(context, node, style), [text]) : text))
}

export function textElement(context: SvgContext, node: SceneNode): SvgElement {
  const rtl = nodeTextDirection(node) === 'RTL'
  const align = node.textAlignHorizontal
  const atEnd = rtl ? align === 'LEFT' : align === 'RIGHT'
  const fill = paintAttributes(context, node.fills.find((paint) => paint.visible), node) ?? { fill: 'none' }
  return el(
    'text',
    {
      x: align === 'CENTER' ? num(node.width / 2) : atEnd ? num(node.width) : 0,
      y: num(node.fontSize || 14),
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
    content(context, node),
  )
}
