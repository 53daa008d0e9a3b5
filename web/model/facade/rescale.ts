// Uniform scaling of a node and its subtree: sizes, radii, type, spacing, strokes, effects, paints,
// grids and geometry all grow together; the node itself stays where it is.
import { scaleGeometryPaths } from '../graph/geometry/commands-blob'
import { scaled } from '../graph/geometry/matrix'
import type { NodeChanges, SceneNode } from '../graph/nodes/node-types'
import type { SceneGraph } from '../graph/tree/scene-graph'
import { transformVectorNetwork } from '../graph/geometry/vector-network'

const RESCALABLE = new Set([
  'BOOLEAN_OPERATION', 'COMPONENT', 'COMPONENT_SET', 'ELLIPSE', 'FRAME', 'GROUP', 'INSTANCE', 'LINE', 'POLYGON', 'STAR', 'TEXT', 'VECTOR',
])

const MIN_SCALE = 0.01

const NODE_LENGTHS = [
  'width', 'height', 'minWidth', 'maxWidth', 'minHeight', 'maxHeight',
  'cornerRadius', 'topLeftRadius', 'topRightRadius', 'bottomRightRadius', 'bottomLeftRadius',
  'fontSize', 'letterSpacing', 'lineHeight', 'textDecorationThickness', 'textUnderlineOffset',
  'itemSpacing', 'counterAxisSpacing', 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft', 'gridColumnGap', 'gridRowGap',
  'borderTopWeight', 'borderRightWeight', 'borderBottomWeight', 'borderLeftWeight',
] as const
const RUN_LENGTHS = ['fontSize', 'letterSpacing', 'lineHeight', 'textDecorationThickness', 'textUnderlineOffset'] as const
const PAINT_LENGTHS = ['scale', 'spacing'] as const
const PAINT_POINTS = ['patternSpacing', 'noiseSize'] as const
const GRID_LENGTHS = ['offset', 'sectionSize', 'gutterSize'] as const

type Loose = Record<string, unknown>

/** The record with the listed numeric entries multiplied; null, absent and other values stay. */
function scaleKeys<T extends object>(record: T, keys: readonly string[], s: number): T {
  const copy = { ...record } as Loose
  for (const key of keys) if (typeof copy[key] === 'number') copy[key] = (copy[key] as number) * s
  return copy as T
}

function scalePoint(point: unknown, s: number): unknown {
  if (typeof point !== 'object' || point === null) return point
  return scaleKeys(point, ['x', 'y'], s)
}

function scaleTracks<T extends { sizing: string; value: number }>(tracks: readonly T[], s: number): T[] {
  return tracks.map((track) => (track.sizing === 'FIXED' ? { ...track, value: track.value * s } : { ...track }))
}

function scaledChanges(node: SceneNode, s: number, moveToo: boolean): NodeChanges {
  const fields = node as unknown as Loose
  const changes: Loose = {}
  for (const key of [...NODE_LENGTHS, ...(moveToo ? ['x', 'y'] : [])]) {
    if (typeof fields[key] === 'number') changes[key] = (fields[key] as number) * s
  }
  const dashes = (list: readonly number[] | undefined) => list?.map((value) => value * s)
  Object.assign(changes, {
    styleRuns: node.styleRuns.map((run) => ({ ...run, style: scaleKeys(run.style, RUN_LENGTHS, s) })),
    gridTemplateColumns: scaleTracks(node.gridTemplateColumns, s),
    gridTemplateRows: scaleTracks(node.gridTemplateRows, s),
    strokes: node.strokes.map((stroke) => ({ ...stroke, weight: stroke.weight * s, ...(stroke.dashPattern ? { dashPattern: dashes(stroke.dashPattern) } : {}) })),
    dashPattern: dashes(node.dashPattern),
    effects: node.effects.map((effect) => ({ ...effect, offset: scalePoint(effect.offset, s), radius: effect.radius * s, spread: effect.spread * s })),
    fills: node.fills.map((fill) => {
      const copy = { ...scaleKeys(fill, PAINT_LENGTHS, s) } as Loose
      for (const key of PAINT_POINTS) if (copy[key] !== undefined) copy[key] = scalePoint(copy[key], s)
      return copy
    }),
    layoutGrids: node.layoutGrids.map((grid) => scaleKeys(grid, GRID_LENGTHS, s)),
    fillGeometry: scaleGeometryPaths(node.fillGeometry, s, s),
    strokeGeometry: scaleGeometryPaths(node.strokeGeometry, s, s),
  })
  if (node.vectorNetwork) changes.vectorNetwork = transformVectorNetwork(scaled(s, s), node.vectorNetwork)
  return changes as NodeChanges
}

/** Checks the scale and the node type before anything changes; the caller checks editability. */
export function checkRescale(node: SceneNode | undefined, scale: unknown): asserts node is SceneNode {
  if (typeof scale !== 'number' || !Number.isFinite(scale)) throw new TypeError('Scale must be a finite number')
  if (scale < MIN_SCALE) throw new RangeError(`Scale must be at least ${MIN_SCALE}`)
  if (!node || !RESCALABLE.has(node.type)) throw new Error('rescale() is not supported on this node')
}

export function rescaleSubtree(graph: SceneGraph, root: SceneNode, scale: number): void {
  const order = [root, ...graph.flattenTree(root.id).map((entry) => entry.node)]
  const plan = order.map((node) => [node.id, scaledChanges(node, scale, node !== root)] as const)
  for (const [id, changes] of plan) graph.updateNode(id, changes)
}
