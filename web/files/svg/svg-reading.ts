// Reads SVG markup into flat paths: shapes as path data with their inherited style, transform and clip chain.
// The markup is parsed into an inert document and only read: nothing in it runs, and no reference outside
// the document (images, fonts, style sheets, remote `use` targets) is followed or fetched.
import type { WindingRule } from '../../model/graph/nodes/vector-types'

export interface ClipShape {
  d: string
  fillRule: WindingRule
  transform: string
}

export interface SvgClip {
  shapes: ClipShape[]
  units: 'objectBoundingBox' | 'userSpaceOnUse'
}

export interface FlatPath {
  d: string
  /** Colour text, "currentColor", a url() reference, or null for none. */
  fill: string | null
  stroke: string | null
  strokeWidth: number
  strokeCap: string
  strokeJoin: string
  fillRule: WindingRule
  transform: string
  /** The clip chain, outermost first; paths of one clipped subtree share the same list object. */
  clips: SvgClip[] | null
}

export interface SvgDocument {
  root: Element
  byId: Map<string, Element>
  paths: FlatPath[]
}

interface Style {
  fill: string
  stroke: string
  strokeWidth: string
  strokeCap: string
  strokeJoin: string
  fillRule: string
}

const ROOT_STYLE: Style = { fill: 'currentColor', stroke: 'none', strokeWidth: '1', strokeCap: 'butt', strokeJoin: 'miter', fillRule: 'nonzero' }
const STYLE_PROPERTIES: [keyof Style, string][] = [
  ['fill', 'fill'],
  ['stroke', 'stroke'],
  ['strokeWidth', 'stroke-width'],
  ['strokeCap', 'stroke-linecap'],
  ['strokeJoin', 'stroke-linejoin'],
  ['fillRule', 'fill-rule'],
]
const SKIPPED = new Set(['defs', 'clipPath', 'mask', 'symbol', 'style', 'script', 'image', 'foreignObject', 'text', 'metadata', 'title', 'desc', 'linearGradient', 'radialGradient', 'pattern', 'filter', 'marker'])
/** Bounds the work a hostile file can cause through nested `use` references. */
const MAX_PATHS = 20_000
const SVG_NS = 'http://www.w3.org/2000/svg'

function declarations(element: Element): Map<string, string> {
  const out = new Map<string, string>()
  for (const part of (element.getAttribute('style') ?? '').split(';')) {
    const colon = part.indexOf(':')
    if (colon > 0) out.set(part.slice(0, colon).trim().toLowerCase(), part.slice(colon + 1).trim())
  }
  return out
}

function styleOf(element: Element, inherited: Style): Style {
  const own = declarations(element)
  const style = { ...inherited }
  for (const [key, name] of STYLE_PROPERTIES) {
    const value = own.get(name) ?? element.getAttribute(name)
    if (value !== null && value !== undefined && value.trim() !== '' && value.trim() !== 'inherit') style[key] = value.trim()
  }
  return style
}

const num = (element: Element, name: string): number => {
  const value = Number.parseFloat(element.getAttribute(name) ?? '')
  return Number.isFinite(value) ? value : 0
}

function pointsPath(text: string, close: boolean): string | null {
  const numbers = (text.match(/[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g) ?? []).map(Number)
  if (numbers.length < 4 || numbers.length % 2 !== 0) return null
  let d = `M${numbers[0]} ${numbers[1]}`
  for (let i = 2; i < numbers.length; i += 2) d += `L${numbers[i]} ${numbers[i + 1]}`
  return close ? `${d}Z` : d
}

/** A shape element's outline as path data; null for elements that draw nothing. */
export function shapePathData(element: Element): string | null {
  switch (element.localName) {
    case 'path':
      return element.getAttribute('d')
    case 'circle': {
      const [cx, cy, r] = [num(element, 'cx'), num(element, 'cy'), num(element, 'r')]
      return r > 0 ? `M${cx - r} ${cy}A${r} ${r} 0 1 0 ${cx + r} ${cy}A${r} ${r} 0 1 0 ${cx - r} ${cy}Z` : null
    }
    case 'ellipse': {
      const [cx, cy, rx, ry] = [num(element, 'cx'), num(element, 'cy'), num(element, 'rx'), num(element, 'ry')]
      return rx > 0 && ry > 0 ? `M${cx - rx} ${cy}A${rx} ${ry} 0 1 0 ${cx + rx} ${cy}A${rx} ${ry} 0 1 0 ${cx - rx} ${cy}Z` : null
    }
    case 'rect': {
      const [x, y, w, h] = [num(element, 'x'), num(element, 'y'), num(element, 'width'), num(element, 'height')]
      if (!(w > 0 && h > 0)) return null
      const rxSet = element.hasAttribute('rx')
      const rySet = element.hasAttribute('ry')
      const rx = Math.min(rxSet ? num(element, 'rx') : rySet ? num(element, 'ry') : 0, w / 2)
      const ry = Math.min(rySet ? num(element, 'ry') : rx, h / 2)
      if (!(rx > 0 && ry > 0)) return `M${x} ${y}L${x + w} ${y}L${x + w} ${y + h}L${x} ${y + h}Z`
      return (
        `M${x + rx} ${y}L${x + w - rx} ${y}A${rx} ${ry} 0 0 1 ${x + w} ${y + ry}L${x + w} ${y + h - ry}` +
        `A${rx} ${ry} 0 0 1 ${x + w - rx} ${y + h}L${x + rx} ${y + h}A${rx} ${ry} 0 0 1 ${x} ${y + h - ry}L${x} ${y + ry}A${rx} ${ry} 0 0 1 ${x + rx} ${y}Z`
      )
    }
    case 'line':
      return `M${num(element, 'x1')} ${num(element, 'y1')}L${num(element, 'x2')} ${num(element, 'y2')}`
    case 'polygon':
      return pointsPath(element.getAttribute('points') ?? '', true)
    case 'polyline':
      return pointsPath(element.getAttribute('points') ?? '', false)
    default:
      return null
  }
}

const isNone = (value: string) => value.trim().toLowerCase() === 'none'
const windingOf = (rule: string): WindingRule => (rule.trim().toLowerCase() === 'evenodd' ? 'EVENODD' : 'NONZERO')

/** The id of a paint or clip reference, url(#id); outside references give null. */
export function localReference(value: string | null): string | null {
  const url = value ? /^\s*url\(\s*['"]?#([^'")]+)['"]?\s*\)\s*$/.exec(value) : null
  return url ? (url[1] as string) : null
}

/** The id a `use` element refers to in its own document ("#id"); outside references give null. */
function hrefTarget(element: Element): string | null {
  const href = element.getAttribute('href') ?? element.getAttributeNS('http://www.w3.org/1999/xlink', 'href') ?? element.getAttribute('xlink:href')
  const hash = href ? /^\s*#(\S+)\s*$/.exec(href) : null
  return hash ? (hash[1] as string) : null
}

/** Parses the markup into an inert document; null when it is not well-formed SVG. */
function parseMarkup(markup: string): Element | null {
  if (typeof DOMParser === 'undefined') return null
  // A declaration or doctype before the root is dropped: entities declared there are never expanded.
  const body = markup.replace(/^\uFEFF?\s*(<\?xml[^>]*\?>\s*)?(<!--[\s\S]*?-->\s*)*(<!DOCTYPE[^[>]*(\[[\s\S]*?\])?\s*>\s*)?/i, '')
  const document = new DOMParser().parseFromString(body, 'image/svg+xml')
  const root = document.documentElement
  if (!root || root.getElementsByTagName('parsererror').length > 0 || root.localName !== 'svg') return null
  if (root.namespaceURI !== SVG_NS && root.namespaceURI !== null) return null
  return root
}

/** Reads the markup's drawable shapes in paint order; null when the markup does not parse. */
export function readSvg(markup: string): SvgDocument | null {
  const root = parseMarkup(markup)
  if (!root) return null
  const byId = new Map<string, Element>()
  for (const element of [root, ...root.getElementsByTagName('*')]) {
    const id = element.getAttribute('id')
    if (id && !byId.has(id)) byId.set(id, element)
  }
  const paths: FlatPath[] = []
  const clipShapes = (clip: Element, transform: string): ClipShape[] => {
    const shapes: ClipShape[] = []
    const walk = (element: Element, inherited: Style, at: string, expanding: Set<Element>) => {
      const style = styleOf(element, inherited)
      const own = `${at} ${element.getAttribute('transform') ?? ''}`.trim()
      if (element.localName === 'use') {
        const target = byId.get(hrefTarget(element) ?? '')
        if (!target || expanding.has(target)) return
        const shift = element.hasAttribute('x') || element.hasAttribute('y') ? ` translate(${num(element, 'x')} ${num(element, 'y')})` : ''
        walk(target, style, `${own}${shift}`.trim(), new Set([...expanding, target]))
        return
      }
      const d = shapePathData(element)
      if (d) shapes.push({ d, fillRule: windingOf(element.getAttribute('clip-rule') ?? style.fillRule), transform: own })
      for (const child of element.children) walk(child, style, own, expanding)
    }
    for (const child of clip.children) walk(child, ROOT_STYLE, transform, new Set([clip]))
    return shapes
  }

  const walk = (element: Element, inherited: Style, transform: string, clips: SvgClip[] | null, expanding: Set<Element>, throughReference: boolean) => {
    if (paths.length >= MAX_PATHS) return
    if (!throughReference && SKIPPED.has(element.localName)) return
    if (element.localName === 'style' || element.localName === 'script' || element.localName === 'image' || element.localName === 'foreignObject') return
    const style = styleOf(element, inherited)
    const own = `${transform} ${element.getAttribute('transform') ?? ''}`.trim()
    let chain = clips
    const clipElement = byId.get(localReference(element.getAttribute('clip-path') ?? declarations(element).get('clip-path') ?? null) ?? '')
    if (clipElement?.localName === 'clipPath') {
      const units = clipElement.getAttribute('clipPathUnits') === 'objectBoundingBox' ? 'objectBoundingBox' : 'userSpaceOnUse'
      const shapes = clipShapes(clipElement, units === 'userSpaceOnUse' ? own : '')
      chain = [...(clips ?? []), { shapes, units }]
    }
    if (element.localName === 'use') {
      const target = byId.get(hrefTarget(element) ?? '')
      if (!target || expanding.has(target)) return
      const shift = element.hasAttribute('x') || element.hasAttribute('y') ? ` translate(${num(element, 'x')} ${num(element, 'y')})` : ''
      walk(target, style, `${own}${shift}`.trim(), chain, new Set([...expanding, target]), true)
      return
    }
    const d = shapePathData(element)
    if (d) {
      paths.push({
        d,
        fill: isNone(style.fill) ? null : style.fill,
        stroke: isNone(style.stroke) ? null : style.stroke,
        strokeWidth: Number.isFinite(Number.parseFloat(style.strokeWidth)) ? Number.parseFloat(style.strokeWidth) : 1,
        strokeCap: style.strokeCap,
        strokeJoin: style.strokeJoin,
        fillRule: windingOf(style.fillRule),
        transform: own,
        clips: chain,
      })
    }
    for (const child of element.children) walk(child, style, own, chain, expanding, false)
  }
  for (const child of root.children) walk(child, styleOf(root, ROOT_STYLE), root.getAttribute('transform') ?? '', null, new Set(), false)
  return { root, byId, paths }
}
