// SVG markup as design nodes: its paths mapped from the view box into the frame's size, with their paints
// and clip chains, built into a frame of vector layers.
import svgpath from 'svgpath'
import type { Rect } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { VectorNetwork } from '../../model/graph/nodes/vector-types'
import { vectorNetworkBounds } from '../../model/graph/geometry/network-bounds'
import { svgPathToVectorNetwork } from '../../model/graph/geometry/svg-path-network'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { buildSvgLayers, type VectorImportResult, type ImportedPath } from './svg-layers'
import { pathFills, pathStrokes, type ViewMapping } from './svg-paints'
import { readSvg, type SvgClip } from './svg-reading'

export interface ParseSvgOptions {
  defaultColor?: string
}

export interface SvgFrameOptions {
  name?: string
  x?: number
  y?: number
}

const DEFAULT_SIZE = 24

function positive(text: string | null): number | null {
  if (text === null || /%/.test(text)) return null
  const value = Number.parseFloat(text)
  return Number.isFinite(value) && value > 0 ? value : null
}

function viewBoxOf(root: Element): Rect | null {
  const parts = (root.getAttribute('viewBox') ?? '').trim().split(/[\s,]+/).map(Number)
  if (parts.length !== 4 || parts.some((part) => !Number.isFinite(part))) return null
  const [x, y, width, height] = parts as [number, number, number, number]
  return width > 0 && height > 0 ? { x, y, width, height } : null
}

/** The frame's size and how the view box maps into it, honouring `preserveAspectRatio`. */
export function svgMapping(root: Element): { width: number; height: number; mapping: ViewMapping } {
  const ownBox = viewBoxOf(root)
  const attrWidth = positive(root.getAttribute('width'))
  const attrHeight = positive(root.getAttribute('height'))
  const width = attrWidth !== null && attrHeight !== null ? attrWidth : (ownBox?.width ?? DEFAULT_SIZE)
  const height = attrWidth !== null && attrHeight !== null ? attrHeight : (ownBox?.height ?? DEFAULT_SIZE)
  const box = ownBox ?? { x: 0, y: 0, width, height }
  let scaleX = width / box.width
  let scaleY = height / box.height
  let offsetX = 0
  let offsetY = 0
  const [align = 'xMidYMid', fit = 'meet'] = (root.getAttribute('preserveAspectRatio') ?? '').trim().split(/\s+/)
  if (align !== 'none') {
    const scale = fit === 'slice' ? Math.max(scaleX, scaleY) : Math.min(scaleX, scaleY)
    const share = (token: string) => (token === 'Min' ? 0 : token === 'Max' ? 1 : 0.5)
    const [, xAlign = 'Mid', yAlign = 'Mid'] = /^x(Min|Mid|Max)Y(Min|Mid|Max)$/.exec(align) ?? []
    offsetX = (width - box.width * scale) * share(xAlign)
    offsetY = (height - box.height * scale) * share(yAlign)
    scaleX = scaleY = scale
  }
  return { width, height, mapping: { scaleX, scaleY, offsetX, offsetY, x: box.x, y: box.y } }
}

function mappedData(d: string, transform: string, mapping: ViewMapping): string {
  let path = svgpath(d)
  if (transform) {
    try {
      path = svgpath(d).transform(transform)
      void path.toString()
    } catch (error) {
      console.warn('Ignoring unsupported SVG transform:', transform, error)
      path = svgpath(d)
    }
  }
  return path.translate(-mapping.x, -mapping.y).scale(mapping.scaleX, mapping.scaleY).translate(mapping.offsetX, mapping.offsetY).toString()
}

// A lone move draws nothing.
const draws = (network: VectorNetwork) => network.segments.length > 0

/** A bounding-box clip network placed on the clipped shape's box; a user-space one mapped like shapes. */
function clipNetworks(clips: SvgClip[], shapeBox: Rect, mapping: ViewMapping, cache: Map<SvgClip, VectorNetwork>): VectorNetwork[] {
  return clips.map((clip) => {
    if (clip.units === 'userSpaceOnUse') {
      const cached = cache.get(clip)
      if (cached) return cached
    }
    const data = clip.shapes
      .map((shape) => {
        if (clip.units === 'userSpaceOnUse') return mappedData(shape.d, shape.transform, mapping)
        const own = shape.transform ? svgpath(shape.d).transform(shape.transform) : svgpath(shape.d)
        return own.scale(shapeBox.width, shapeBox.height).translate(shapeBox.x, shapeBox.y).toString()
      })
      .join(' ')
    const network = svgPathToVectorNetwork(data, clip.shapes[0]?.fillRule ?? 'NONZERO')
    if (clip.units === 'userSpaceOnUse') cache.set(clip, network)
    return network
  })
}

/** The markup's paths fitted into the frame; null when it does not parse or draws nothing. */
export function parseSvg(markup: string, { defaultColor = '#000000' }: ParseSvgOptions = {}): VectorImportResult | null {
  const document = readSvg(markup)
  if (!document) return null
  const { width, height, mapping } = svgMapping(document.root)
  const clipCache = new Map<SvgClip, VectorNetwork>()
  // Paths sharing one clip chain share one list of clip networks.
  const chains = new Map<SvgClip[], VectorNetwork[]>()
  const paths: ImportedPath[] = []
  for (const path of document.paths) {
    const vectorNetwork = svgPathToVectorNetwork(mappedData(path.d, path.transform, mapping), path.fillRule)
    if (!draws(vectorNetwork)) continue
    const bounds = vectorNetworkBounds(vectorNetwork)
    let clipList: VectorNetwork[] | undefined
    if (path.clips) {
      const bboxClip = path.clips.some((clip) => clip.units === 'objectBoundingBox')
      clipList = bboxClip ? clipNetworks(path.clips, bounds, mapping, clipCache) : chains.get(path.clips)
      if (!clipList) chains.set(path.clips, (clipList = clipNetworks(path.clips, bounds, mapping, clipCache)))
    }
    paths.push({ vectorNetwork, fills: pathFills(path, document.byId, bounds, mapping, defaultColor), strokes: pathStrokes(path, mapping, defaultColor), clipNetworks: clipList })
  }
  if (paths.length === 0) return null
  return { width, height, paths, contentBounds: contentBounds(paths) }
}

function contentBounds(paths: readonly ImportedPath[]): Rect {
  const boxes = paths.map((path) => vectorNetworkBounds(path.vectorNetwork)).filter((box) => box.width > 0 && box.height > 0)
  if (boxes.length === 0) return { x: 0, y: 0, width: 0, height: 0 }
  const x = Math.min(...boxes.map((box) => box.x))
  const y = Math.min(...boxes.map((box) => box.y))
  return { x, y, width: Math.max(...boxes.map((box) => box.x + box.width)) - x, height: Math.max(...boxes.map((box) => box.y + box.height)) - y }
}

/** A frame holding the import's layers; null (and no frame left behind) when nothing could be built. */
export function createSvgFrame(graph: SceneGraph, parentId: string, result: VectorImportResult, { name = 'SVG', x = 0, y = 0 }: SvgFrameOptions = {}): SceneNode | null {
  const frame = graph.createNode('FRAME', parentId, { name, x, y, width: result.width, height: result.height, fills: [] })
  try {
    buildSvgLayers(graph, frame.id, result, { x, y, width: result.width, height: result.height, offsetX: 0, offsetY: 0 })
  } catch (error) {
    graph.deleteNode(frame.id)
    throw error
  }
  if ((graph.getNode(frame.id)?.childIds.length ?? 0) === 0) {
    graph.deleteNode(frame.id)
    return null
  }
  return graph.getNode(frame.id) ?? null
}

export function importSvg(graph: SceneGraph, parentId: string, markup: string, options: ParseSvgOptions & SvgFrameOptions = {}): SceneNode | null {
  const result = parseSvg(markup, options)
  return result ? createSvgFrame(graph, parentId, result, options) : null
}

