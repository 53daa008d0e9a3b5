// CanvasKit paragraph and text styles of a text node and of its style runs.
import type { CanvasKit, ParagraphStyle, TextStyle } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import type { TextRunStyle } from '../../model/graph/nodes/text-types'
import { styleNameForWeight } from '../fonts/style-names'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import { nodeTextDirection } from '../fonts/text-operations'
import { fontFamiliesFor, type FallbackFamilies } from './font-families'

export const DEFAULT_TEXT_SIZE = 14
const TRUNCATION_LINE_FACTOR = 1.2

export const nodeFontSize = (node: Pick<SceneNode, 'fontSize'>): number => (node.fontSize > 0 ? node.fontSize : DEFAULT_TEXT_SIZE)

/** The first visible solid paint, its alpha times the paint's opacity; colours are the stored sRGB channels. */
export function solidPaintColor(fills: readonly Fill[] | undefined): Color | undefined {
  const fill = fills?.find((paint) => paint.visible !== false && paint.type === 'SOLID')
  if (!fill) return undefined
  const { r, g, b, a } = fill.color
  return { r, g, b, a: (a ?? 1) * (fill.opacity ?? 1) }
}

const DECORATION_STYLES = ['SOLID', 'DOTTED', 'WAVY'] as const

function decoration(ck: CanvasKit, value: string | undefined): number {
  if (value === 'UNDERLINE') return ck.UnderlineDecoration
  if (value === 'STRIKETHROUGH') return ck.LineThroughDecoration
  return ck.NoDecoration
}

export interface TextStyleOptions {
  color: Color
  halfLeading: boolean
  fallbacks: FallbackFamilies
}

/** The text style of the node, or of a run over it: every field is the run's value when it has one, else the node's. */
export function textStyleFor(ck: CanvasKit, node: SceneNode, run: TextRunStyle | null, options: TextStyleOptions): TextStyle {
  const pick = <K extends keyof TextRunStyle & keyof SceneNode>(key: K): SceneNode[K] => (run && run[key] !== undefined ? run[key] : node[key]) as SceneNode[K]
  const size = run?.fontSize !== undefined && run.fontSize > 0 ? run.fontSize : nodeFontSize(node)
  const family = (run?.fontFamily || node.fontFamily || DEFAULT_FONT_FAMILY).trim() || DEFAULT_FONT_FAMILY
  const weight = pick('fontWeight') || 400
  const italic = pick('italic')
  const lineHeight = pick('lineHeight')
  const color = (run ? solidPaintColor(run.fills) : undefined) ?? options.color
  const decorationColor = solidPaintColor(pick('textDecorationFills')) ?? color
  const variations = pick('fontVariations') ?? []
  const features = pick('fontFeatures') ?? []
  const style = DECORATION_STYLES.indexOf(pick('textDecorationStyle') as (typeof DECORATION_STYLES)[number])
  const thickness = pick('textDecorationThickness')
  const textStyle: TextStyle = {
    color: ck.Color4f(color.r, color.g, color.b, color.a),
    fontFamilies: [...fontFamiliesFor(family, styleNameForWeight(weight, italic), options.fallbacks.arabic, options.fallbacks.cjk)],
    fontSize: size,
    fontStyle: { weight: { value: weight }, slant: italic ? ck.FontSlant.Italic : ck.FontSlant.Upright },
    letterSpacing: pick('letterSpacing') || 0,
    decoration: decoration(ck, pick('textDecoration')),
    decorationStyle: [ck.DecorationStyle.Solid, ck.DecorationStyle.Dotted, ck.DecorationStyle.Wavy][style] ?? ck.DecorationStyle.Solid,
    decorationColor: ck.Color4f(decorationColor.r, decorationColor.g, decorationColor.b, decorationColor.a),
    halfLeading: options.halfLeading,
  }
  const language = pick('textLanguage')
  if (language) textStyle.locale = language
  if (thickness !== null && thickness !== undefined && thickness > 0) textStyle.decorationThickness = thickness
  if (lineHeight !== null && lineHeight !== undefined && lineHeight > 0) textStyle.heightMultiplier = lineHeight / size
  if (variations.length > 0) textStyle.fontVariations = variations.map(({ axis, value }) => ({ axis, value }))
  if (features.length > 0) textStyle.fontFeatures = features.map(({ tag, enabled }) => ({ name: tag.toLowerCase(), value: enabled ? 1 : 0 }))
  return textStyle
}

/** The lines an ENDING truncation allows: `maxLines`, else as many lines as the node's height holds. */
export function truncationLines(node: SceneNode): number | undefined {
  if (node.textTruncation !== 'ENDING') return undefined
  if (node.maxLines !== null && node.maxLines > 0) return Math.floor(node.maxLines)
  if (!(node.height > 0)) return undefined
  const line = node.lineHeight !== null && node.lineHeight > 0 ? node.lineHeight : TRUNCATION_LINE_FACTOR * nodeFontSize(node)
  return Math.max(1, Math.floor(node.height / line))
}

export function paragraphStyleFor(ck: CanvasKit, node: SceneNode, options: TextStyleOptions): ParagraphStyle {
  const rtl = nodeTextDirection(node) === 'RTL'
  // Left and right mean start and end: in right-to-left text they swap.
  const align =
    node.textAlignHorizontal === 'CENTER'
      ? ck.TextAlign.Center
      : node.textAlignHorizontal === 'JUSTIFIED'
        ? ck.TextAlign.Justify
        : (node.textAlignHorizontal === 'RIGHT') !== rtl
          ? ck.TextAlign.Right
          : ck.TextAlign.Left
  const style: ParagraphStyle = {
    textAlign: align,
    textDirection: rtl ? ck.TextDirection.RTL : ck.TextDirection.LTR,
    textHeightBehavior: node.leadingTrim === 'CAP_HEIGHT' ? ck.TextHeightBehavior.DisableAll : ck.TextHeightBehavior.All,
    textStyle: textStyleFor(ck, node, null, options),
  }
  const lines = truncationLines(node)
  if (lines !== undefined) {
    style.ellipsis = '…'
    style.maxLines = lines
  }
  return new ck.ParagraphStyle(style)
}
