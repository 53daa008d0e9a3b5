// Paints, strokes, effects and clips of SVG output, and the one list of definitions they add to.
import type { Color } from '../../../model/graph/nodes/basic-types'
import { encodeBase64 } from '../../../model/graph/nodes/base64'
import { colorToHex } from '../../../model/graph/nodes/color'
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import { normalizeColor, rgbToP3 } from '../../../model/graph/nodes/oklch'
import type { Effect, Fill, Stroke } from '../../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import type { TextLineLayout } from '../paragraph-lines'
import { el, num, type SvgAttributeValue, type SvgElement } from './svg-xml'

export type SvgColorSpace = 'srgb' | 'display-p3'
export type Attributes = Record<string, SvgAttributeValue>

/** What one export shares: the graph, the colour space, the text lines and the definitions, numbered by one counter. */
export class SvgContext {
  readonly defs: SvgElement[] = []
  private counter = 0
  constructor(
    readonly graph: SceneGraph,
    readonly colorSpace: SvgColorSpace,
    /** Where text lines break; without it every text is one line. */
    readonly textLines: TextLineLayout | null = null,
  ) {}

  define(prefix: 'grad' | 'img' | 'fx' | 'clip', build: (id: string) => SvgElement): string {
    const id = `${prefix}${this.counter++}`
    this.defs.push(build(id))
    return id
  }
}

const clamp01 = (value: number) => Math.min(1, Math.max(0, Number.isFinite(value) ? value : 1))

/**
 * A colour at `alpha` as a colour attribute and, beside it, the opacity attribute that carries the alpha: in
 * sRGB the hexadecimal form has no alpha, so the opacity attribute holds it; in display-p3 the colour function
 * holds it and the opacity attribute is left out, so the alpha counts once.
 */
export function colorAttributes(context: SvgContext, color: Color, alpha: number, colorName: string, opacityName: string): Attributes {
  const a = clamp01(alpha)
  if (context.colorSpace === 'display-p3') {
    const p3 = rgbToP3(normalizeColor(color))
    const channels = [p3.r, p3.g, p3.b].map((channel) => num(Math.min(1, Math.max(0, channel)), 4)).join(' ')
    return { [colorName]: `color(display-p3 ${channels}${a < 1 ? ` / ${num(a, 4)}` : ''})` }
  }
  return { [colorName]: colorToHex(color), [opacityName]: a < 1 ? num(a, 4) : null }
}

const percent = (value: number) => `${num(value * 100)}%`

function gradient(context: SvgContext, fill: Fill, node: SceneNode): string | null {
  const stops = fill.gradientStops
  const m = fill.gradientTransform
  if (!stops?.length || !m) return null
  const stopElements = stops.map((stop) => el('stop', { offset: percent(stop.position), ...colorAttributes(context, stop.color, stop.color.a, 'stop-color', 'stop-opacity') }))
  // A text's bounding box is its glyphs', not its node box: the box is given to the gradient explicitly instead.
  const text = node.type === 'TEXT'
  const unit = (value: number) => (text ? num(value, 4) : percent(value))
  const box = text ? { gradientUnits: 'userSpaceOnUse', gradientTransform: `scale(${num(node.width)}, ${num(node.height)})` } : { gradientUnits: 'objectBoundingBox' }
  return context.define('grad', (id) => {
    if (fill.type === 'GRADIENT_LINEAR') {
      const coordinates = { x1: unit(m.m02), y1: unit(m.m12), x2: unit(m.m00 + m.m02), y2: unit(m.m10 + m.m12) }
      return el('linearGradient', { id, ...coordinates, ...box }, stopElements)
    }
    if (fill.type === 'GRADIENT_ANGULAR') {
      const placement = { cx: num(m.m02 * node.width), cy: num(m.m12 * node.height), r: num(Math.max(node.width, node.height)) }
      return el('radialGradient', { id, ...placement, gradientUnits: 'userSpaceOnUse' }, stopElements)
    }
    return el('radialGradient', { id, cx: unit(m.m02), cy: unit(m.m12), r: unit(Math.hypot(m.m00, m.m10)), ...box }, stopElements)
  })
}

function imageType(bytes: Uint8Array): string {
  if (bytes[0] === 255 && bytes[1] === 216) return 'image/jpeg'
  if (bytes[0] === 82 && bytes[1] === 73) return 'image/webp'
  return 'image/png'
}

function imagePattern(context: SvgContext, fill: Fill, node: SceneNode): string | null {
  const bytes = fill.imageHash ? context.graph.images.get(fill.imageHash) : undefined
  if (!bytes) return null
  const href = `data:${imageType(bytes)};base64,${encodeBase64(bytes)}`
  const image = el('image', { href, width: num(node.width), height: num(node.height), preserveAspectRatio: fill.imageScaleMode === 'FIT' ? 'xMidYMid meet' : 'xMidYMid slice' })
  return context.define('img', (id) => el('pattern', { id, patternUnits: 'objectBoundingBox', width: 1, height: 1 }, [image]))
}

/** The attributes that paint a shape's interior (or a text) with `fill`; null when the paint cannot be written. */
export function paintAttributes(context: SvgContext, fill: Fill | undefined, node: SceneNode): Attributes | null {
  if (!fill || !fill.visible) return null
  const opacity = clamp01(fill.opacity)
  if (fill.type === 'SOLID') return colorAttributes(context, fill.color, fill.color.a * opacity, 'fill', 'fill-opacity')
  const id = fill.type.startsWith('GRADIENT_') ? gradient(context, fill, node) : fill.type === 'IMAGE' ? imagePattern(context, fill, node) : null
  return id === null ? null : { fill: `url(#${id})`, 'fill-opacity': opacity < 1 ? num(opacity, 4) : null }
}

const CAPS: Record<string, string> = { ROUND: 'round', SQUARE: 'square' }
const JOINS: Record<string, string> = { ROUND: 'round', BEVEL: 'bevel' }

export function firstVisibleStroke(node: SceneNode): Stroke | undefined {
  return node.strokes.find((stroke) => stroke.visible)
}

/** The stroke attributes of the node's first visible stroke; empty when it has none. */
export function strokeAttributes(context: SvgContext, node: SceneNode): Attributes {
  const stroke = firstVisibleStroke(node)
  if (!stroke) return {}
  const cap = stroke.cap ?? node.strokeCap
  const join = stroke.join ?? node.strokeJoin
  const dashes = stroke.dashPattern?.length ? stroke.dashPattern : node.dashPattern
  return {
    ...colorAttributes(context, stroke.color, stroke.color.a * clamp01(stroke.opacity), 'stroke', 'stroke-opacity'),
    'stroke-width': num(stroke.weight),
    'stroke-linecap': cap && cap !== 'NONE' ? (CAPS[cap] ?? 'butt') : null,
    'stroke-linejoin': join && join !== 'MITER' ? (JOINS[join] ?? null) : null,
    'stroke-dasharray': dashes.length ? dashes.map((dash) => num(dash)).join(' ') : null,
  }
}

/** The stroke of the node as a paint, for the outlines of its stroke geometry. */
export function strokeAsFill(context: SvgContext, node: SceneNode): Attributes | null {
  const stroke = firstVisibleStroke(node)
  return stroke ? colorAttributes(context, stroke.color, stroke.color.a * clamp01(stroke.opacity), 'fill', 'fill-opacity') : null
}

function innerShadow(context: SvgContext, id: string, effect: Effect): SvgElement[] {
  const name = (suffix: string) => `${id}_is${suffix}`
  const blur = name('_blur')
  const offset = name('_off')
  const inverse = name('_inv')
  const shadow = name('_shadow')
  return [
    el('feGaussianBlur', { in: 'SourceAlpha', stdDeviation: num(effect.radius / 2), result: blur }),
    el('feOffset', { in: blur, dx: num(effect.offset.x), dy: num(effect.offset.y), result: offset }),
    el('feComposite', { in: 'SourceAlpha', in2: offset, operator: 'out', result: inverse }),
    el('feFlood', colorAttributes(context, effect.color, effect.color.a, 'flood-color', 'flood-opacity')),
    el('feComposite', { in2: inverse, operator: 'in', result: shadow }),
    el('feComposite', { in: shadow, in2: 'SourceGraphic', operator: 'over' }),
  ]
}

/** A filter of the node's visible effects, or null; a background blur has no SVG form and is left out. */
export function effectsFilter(context: SvgContext, node: SceneNode): string | null {
  const effects = node.effects.filter((effect) => effect.visible && effect.type !== 'BACKGROUND_BLUR')
  if (effects.length === 0) return null
  return context.define('fx', (id) => {
    const primitives = effects.flatMap((effect): SvgElement[] => {
      if (effect.type === 'DROP_SHADOW') {
        const flood = colorAttributes(context, effect.color, effect.color.a, 'flood-color', 'flood-opacity')
        return [el('feDropShadow', { dx: num(effect.offset.x), dy: num(effect.offset.y), stdDeviation: num(effect.radius / 2), ...flood })]
      }
      if (effect.type === 'INNER_SHADOW') return innerShadow(context, id, effect)
      return [el('feGaussianBlur', { stdDeviation: num(effect.radius / 2) })]
    })
    return el('filter', { id }, primitives)
  })
}

export function clipPath(context: SvgContext, node: SceneNode): string {
  return context.define('clip', (id) => el('clipPath', { id }, [el('rect', { width: num(node.width), height: num(node.height) })]))
}
