// SVG export: top-level nodes of one page as one self-contained SVG document, translated node by node from
// the scene graph (shapes, paths, text, paints, strokes, effects, opacity, blend modes, clips and transforms).
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { Fill } from '../../../model/graph/nodes/paint-types'
import type { SceneGraph } from '../../../model/graph/tree/scene-graph'
import { clipsTextToBox } from '../../renderer/node-text'
import type { TextLineLayout } from '../paragraph-lines'
import { computeContentBounds } from '../raster-export'
import { alignedStroke } from './svg-aligned-stroke'
import { clipPath, effectsFilter, firstVisibleStroke, paintAttributes, strokeAsFill, strokeAttributes, SvgContext, type Attributes, type SvgColorSpace } from './svg-paints'
import { commandsBlobToSvgPath, ellipseArcPath, polygonPointsText, roundedRectPath, shapeOutlinePath, vectorNetworkToSvgPaths } from './svg-paths'
import { textElements } from './svg-text'
import { el, num, serialiseSvg, type SvgElement } from './svg-xml'

export interface SvgExportOptions {
  colorSpace?: SvgColorSpace
  xmlDeclaration?: boolean
  /** Where text lines break, as the canvas breaks them; without it every text is one line. */
  textLines?: TextLineLayout
}

const BLEND: Record<string, string> = {
  DARKEN: 'darken',
  MULTIPLY: 'multiply',
  COLOR_BURN: 'color-burn',
  LIGHTEN: 'lighten',
  SCREEN: 'screen',
  COLOR_DODGE: 'color-dodge',
  OVERLAY: 'overlay',
  SOFT_LIGHT: 'soft-light',
  HARD_LIGHT: 'hard-light',
  DIFFERENCE: 'difference',
  EXCLUSION: 'exclusion',
  HUE: 'hue',
  SATURATION: 'saturation',
  COLOR: 'color',
  LUMINOSITY: 'luminosity',
}

function transformText(node: SceneNode): string | null {
  const parts: string[] = []
  if (node.x !== 0 || node.y !== 0) parts.push(`translate(${num(node.x)}, ${num(node.y)})`)
  if (node.flipX || node.flipY) {
    parts.push(`translate(${node.flipX ? num(node.width) : 0}, ${node.flipY ? num(node.height) : 0})`)
    parts.push(`scale(${node.flipX ? -1 : 1}, ${node.flipY ? -1 : 1})`)
  }
  if (node.rotation) parts.push(`rotate(${num(node.rotation)}, ${num(node.width / 2)}, ${num(node.height / 2)})`)
  return parts.length ? parts.join(' ') : null
}

function groupAttributes(context: SvgContext, node: SceneNode): Attributes {
  const filter = effectsFilter(context, node)
  const blend = BLEND[node.blendMode]
  return {
    transform: transformText(node),
    opacity: node.opacity < 1 ? num(node.opacity, 4) : null,
    style: blend ? `mix-blend-mode: ${blend}` : null,
    filter: filter === null ? null : `url(#${filter})`,
  }
}

const hasValues = (attributes: Attributes) => Object.values(attributes).some((value) => value !== null && value !== undefined)

const NO_FILL: Attributes = { fill: 'none' }

/** The paths of a vector: its fill geometry (else its network) painted with each fill, then its stroke outlines. */
function vectorPaths(context: SvgContext, node: SceneNode, fallback: readonly Fill[], stroke: Attributes): SvgElement[] {
  const outlines = hasValues(stroke) ? node.strokeGeometry.map((entry) => commandsBlobToSvgPath(entry.commandsBlob)).filter(Boolean) : []
  // With outlines the stroke is drawn as filled geometry, so the fill paths must not stroke it again.
  const pathStroke = outlines.length > 0 ? {} : stroke
  const areas = node.fillGeometry.length
    ? node.fillGeometry.map((entry) => ({ d: commandsBlobToSvgPath(entry.commandsBlob), evenOdd: entry.windingRule === 'EVENODD', fills: entry.fills }))
    : (node.vectorNetwork ? vectorNetworkToSvgPaths(node.vectorNetwork) : []).map((d) => ({ d, evenOdd: false, fills: undefined }))
  const elements: SvgElement[] = []
  for (const area of areas) {
    if (!area.d) continue
    const rule = area.evenOdd ? { 'fill-rule': 'evenodd' } : {}
    const paints = (area.fills ?? fallback).map((fill) => paintAttributes(context, fill, node)).filter((paint): paint is Attributes => paint !== null)
    if (paints.length === 0) paints.push(NO_FILL)
    paints.forEach((paint, k) => elements.push(el('path', { d: area.d, ...rule, ...paint, ...(k === paints.length - 1 ? pathStroke : {}) })))
  }
  const strokePaint = strokeAsFill(context, node)
  if (strokePaint) for (const d of outlines) elements.push(el('path', { d, ...strokePaint }))
  return elements.length ? elements : [el('rect', { width: num(node.width), height: num(node.height), ...NO_FILL, ...stroke })]
}

/** One shape of the node's kind with the given paint and stroke attributes. */
function shape(node: SceneNode, paint: Attributes, stroke: Attributes): SvgElement {
  const w = num(node.width)
  const h = num(node.height)
  switch (node.type) {
    case 'ELLIPSE': {
      if (!node.arcData) return el('ellipse', { cx: num(node.width / 2), cy: num(node.height / 2), rx: num(node.width / 2), ry: num(node.height / 2), ...paint, ...stroke })
      const arc = ellipseArcPath(node, node.arcData)
      return el('path', { d: arc.d, 'fill-rule': arc.evenOdd ? 'evenodd' : null, ...paint, ...stroke })
    }
    case 'LINE':
      return el('line', { x1: 0, y1: 0, x2: w, y2: h, ...stroke, fill: 'none' })
    case 'STAR':
    case 'POLYGON':
      return el('polygon', { points: polygonPointsText(node), ...paint, ...stroke })
    default: {
      const corners = [node.topLeftRadius, node.topRightRadius, node.bottomRightRadius, node.bottomLeftRadius]
      if (node.independentCorners && corners.some((radius) => radius > 0)) return el('path', { d: roundedRectPath(node), ...paint, ...stroke })
      const radius = !node.independentCorners && node.cornerRadius > 0 ? num(node.cornerRadius) : null
      return el('rect', { width: w, height: h, rx: radius, ry: radius, ...paint, ...stroke })
    }
  }
}

function shapeElements(context: SvgContext, node: SceneNode): SvgElement[] {
  const fills = node.fills.filter((fill) => fill.visible)
  const stroke = strokeAttributes(context, node)
  const perGeometry = node.type === 'VECTOR' && node.fillGeometry.some((entry) => entry.fills?.length)
  if (node.type === 'VECTOR' && (perGeometry || fills.length || hasValues(stroke))) return vectorPaths(context, node, fills, stroke)
  const first = firstVisibleStroke(node)
  const outline = first && (first.align === 'INSIDE' || first.align === 'OUTSIDE') ? shapeOutlinePath(node) : null
  if (first && outline) {
    // The fills without the stroke, then the stroke alone, clipped to its side of the outline.
    const painted = fills.map((fill) => shape(node, paintAttributes(context, fill, node) ?? NO_FILL, {}))
    return [...painted, alignedStroke(context, node, first, outline, stroke)]
  }
  if (fills.length > 1) {
    return fills.map((fill, k) => shape(node, paintAttributes(context, fill, node) ?? NO_FILL, k === fills.length - 1 ? stroke : {}))
  }
  if ((fills.length || hasValues(stroke)) && node.type !== 'GROUP') return [shape(node, paintAttributes(context, fills[0], node) ?? NO_FILL, stroke)]
  return []
}

// As on the canvas: a fixed box hides what overflows it, and a paint other than a solid colour covers only the box.
const clipsText = (node: SceneNode) => clipsTextToBox(node) || node.fills.find((fill) => fill.visible)?.type !== 'SOLID'

function nodeElement(context: SvgContext, node: SceneNode): SvgElement | null {
  if (!node.visible) return null
  const group = groupAttributes(context, node)
  if (node.type === 'TEXT') {
    const lines = textElements(context, node)
    return el('g', group, clipsText(node) ? [el('g', { 'clip-path': `url(#${clipPath(context, node)})` }, lines)] : lines)
  }
  const elements: SvgElement[] = shapeElements(context, node)
  const children = node.childIds
    .map((id) => context.graph.getNode(id))
    .map((child) => (child ? nodeElement(context, child) : null))
    .filter((child): child is SvgElement => child !== null)
  if (node.clipsContent && node.childIds.length > 0) {
    const clip = clipPath(context, node)
    if (children.length) elements.push(el('g', { 'clip-path': `url(#${clip})` }, children))
  } else {
    elements.push(...children)
  }
  if (elements.length === 0 && !hasValues(group)) return null
  if (elements.length === 1 && !hasValues(group)) return elements[0]!
  return el('g', group, elements)
}

/**
 * The nodes (top-level nodes of one page) as an SVG document placed at their content bounds' origin; null when
 * nothing visible is drawn. The page id is accepted for the callers' symmetry with the other writers.
 */
export function renderNodesToSVG(graph: SceneGraph, _pageId: string, nodeIds: readonly string[], options: SvgExportOptions = {}): string | null {
  const bounds = computeContentBounds(graph, nodeIds)
  if (!bounds) return null
  const width = Math.round(bounds.maxX - bounds.minX)
  const height = Math.round(bounds.maxY - bounds.minY)
  const context = new SvgContext(graph, options.colorSpace ?? 'srgb', options.textLines ?? null)
  graph.clearAbsPosCache()
  const elements: SvgElement[] = []
  for (const id of nodeIds) {
    const node = graph.getNode(id)
    if (!node?.visible) continue
    const position = graph.getAbsolutePosition(id)
    const x = Math.round((position.x - bounds.minX) * 100) / 100
    const y = Math.round((position.y - bounds.minY) * 100) / 100
    const element = nodeElement(context, x === node.x && y === node.y ? node : { ...node, x, y })
    if (element) elements.push(element)
  }
  if (elements.length === 0) return null
  const root = el(
    'svg',
    { xmlns: 'http://www.w3.org/2000/svg', 'xmlns:xlink': 'http://www.w3.org/1999/xlink', width, height, viewBox: `0 0 ${width} ${height}` },
    [context.defs.length ? el('defs', {}, context.defs) : null, ...elements],
  )
  const text = serialiseSvg(root)
  return options.xmlDeclaration === false ? text : `<?xml version="1.0" encoding="UTF-8"?>\n${text}`
}
