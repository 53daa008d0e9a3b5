// The colour a fill or stroke paints with in the document's colour space, and its CSS text.
import { formatCss, formatRgb } from 'culori'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { Fill, Stroke } from '../../model/graph/nodes/paint-types'
import { fillOklchAnnotation, strokeOklchAnnotation, type OklchAnnotation } from '../../model/graph/nodes/oklch-annotations'
import { isInGamut, mapIntoGamut, normalizeColor, p3ToRgb, rgbToP3, type GamutSpace } from '../../model/graph/nodes/oklch'

export interface ColorInfo {
  color: Color
  cssColor: string
  sourceSpace: 'oklch' | 'srgb'
  targetSpace: GamutSpace
  clipped: boolean
}

export interface ColorContext {
  colorSpace?: GamutSpace
  documentColorSpace?: GamutSpace
}

export const defaultDocumentColorSpace: GamutSpace = 'display-p3'

export function targetColorSpace(context?: ColorContext | null): GamutSpace {
  return context?.colorSpace ?? context?.documentColorSpace ?? defaultDocumentColorSpace
}

const p3Css = (color: Color) => formatCss({ mode: 'p3', r: color.r, g: color.g, b: color.b, alpha: color.a })
const rgbCss = (color: Color) => formatRgb({ mode: 'rgb', r: color.r, g: color.g, b: color.b, alpha: color.a })

export function cssColorFor(color: Partial<Color>, context?: ColorContext | null): string {
  const rgb = normalizeColor(color)
  return targetColorSpace(context) === 'display-p3' ? p3Css(rgbToP3(rgb)) : rgbCss(rgb)
}

function infoFor(stored: Partial<Color>, annotation: OklchAnnotation | undefined, context?: ColorContext | null): ColorInfo {
  const targetSpace = targetColorSpace(context)
  if (!annotation) {
    const color = normalizeColor(stored)
    return { color, cssColor: cssColorFor(color, context), sourceSpace: 'srgb', targetSpace, clipped: false }
  }
  const clipped = !isInGamut(annotation.color, targetSpace)
  const mapped = mapIntoGamut(annotation.color, targetSpace)
  if (targetSpace === 'display-p3') {
    return { color: p3ToRgb(mapped), cssColor: p3Css(mapped), sourceSpace: 'oklch', targetSpace, clipped }
  }
  return { color: mapped, cssColor: rgbCss(mapped), sourceSpace: 'oklch', targetSpace, clipped }
}

export function fillColorInfo(fill: Pick<Fill, 'color'>, index: number, node: Pick<SceneNode, 'pluginData'>, context?: ColorContext | null): ColorInfo {
  return infoFor(fill.color, fillOklchAnnotation(node, index), context)
}

export function strokeColorInfo(stroke: Pick<Stroke, 'color'>, index: number, node: Pick<SceneNode, 'pluginData'>, context?: ColorContext | null): ColorInfo {
  return infoFor(stroke.color, strokeOklchAnnotation(node, index), context)
}
