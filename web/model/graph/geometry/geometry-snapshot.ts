// A node's geometry as one record: taken before a resize, written back to undo it, scaled to follow one.
import { cloneGeometryPaths, cloneStrokes } from '../copying/clone-values'
import { deepCopy } from '../copying/deep-copy'
import type { SceneNode } from '../nodes/node-types'
import type { SceneGraph } from '../tree/scene-graph'
import { scaleGeometryPaths } from './commands-blob'
import { scaled } from './matrix'
import { cloneVectorNetwork, transformVectorNetwork } from './vector-network'

export type GeometrySnapshot = Pick<
  SceneNode,
  'x' | 'y' | 'width' | 'height' | 'vectorNetwork' | 'fillGeometry' | 'strokeGeometry' | 'derivedTextGlyphs' | 'strokes' | 'textPathData' | 'textPathBox'
>

/** The geometry fields that follow a change of size; position and size themselves excluded. */
export type ScalableGeometry = Pick<GeometrySnapshot, 'vectorNetwork' | 'fillGeometry' | 'strokeGeometry' | 'derivedTextGlyphs' | 'strokes' | 'textPathBox'>

/** The fields a snapshot lists, so that commits can tell a geometry record from a plain box. */
export const GEOMETRY_FIELDS: readonly (keyof GeometrySnapshot)[] = [
  'x', 'y', 'width', 'height', 'vectorNetwork', 'fillGeometry', 'strokeGeometry', 'derivedTextGlyphs', 'strokes', 'textPathData', 'textPathBox',
]

const SNAPSHOT_CONTAINERS: ReadonlySet<string> = new Set(['FRAME', 'COMPONENT', 'COMPONENT_SET', 'INSTANCE', 'GROUP', 'BOOLEAN_OPERATION'])

export function geometrySnapshot(node: SceneNode): GeometrySnapshot {
  return {
    x: node.x,
    y: node.y,
    width: node.width,
    height: node.height,
    vectorNetwork: node.vectorNetwork ? cloneVectorNetwork(node.vectorNetwork) : null,
    fillGeometry: cloneGeometryPaths(node.fillGeometry),
    strokeGeometry: cloneGeometryPaths(node.strokeGeometry),
    derivedTextGlyphs: node.derivedTextGlyphs ? node.derivedTextGlyphs.map((glyph) => ({ ...glyph })) : null,
    strokes: cloneStrokes(node.strokes),
    textPathData: node.textPathData ? deepCopy(node.textPathData) : null,
    textPathBox: node.textPathBox ? { ...node.textPathBox } : null,
  }
}

/** Every descendant's snapshot, depth first, for a container that has any; otherwise undefined. */
export function descendantSnapshots(graph: SceneGraph, containerId: string): Map<string, GeometrySnapshot> | undefined {
  const container = graph.getNode(containerId)
  if (!container || !SNAPSHOT_CONTAINERS.has(container.type) || container.childIds.length === 0) return undefined
  return new Map(graph.flattenTree(containerId).map(({ node }) => [node.id, geometrySnapshot(node)]))
}

/**
 * The geometry fields after the box went from old to new size: networks, outlines, glyphs and the
 * text-path box scale by the ratios, stroke weights by their mean. Empty when nothing scales.
 */
export function scaleGeometry(fields: ScalableGeometry, oldWidth: number, oldHeight: number, newWidth: number, newHeight: number): Partial<ScalableGeometry> {
  if (oldWidth <= 0 || oldHeight <= 0) return {}
  const sx = newWidth / oldWidth
  const sy = newHeight / oldHeight
  if (sx === 1 && sy === 1) return {}
  const mean = (Math.abs(sx) + Math.abs(sy)) / 2
  const changes: Partial<ScalableGeometry> = {
    fillGeometry: scaleGeometryPaths(fields.fillGeometry, sx, sy),
    strokeGeometry: scaleGeometryPaths(fields.strokeGeometry, sx, sy),
    strokes: fields.strokes.map((stroke) => ({ ...stroke, weight: stroke.weight * mean })),
  }
  if (fields.vectorNetwork) changes.vectorNetwork = transformVectorNetwork(scaled(sx, sy), fields.vectorNetwork)
  if (fields.derivedTextGlyphs) {
    changes.derivedTextGlyphs = fields.derivedTextGlyphs.map((glyph) => ({ ...glyph, x: glyph.x * sx, y: glyph.y * sy, fontSize: glyph.fontSize * mean }))
  }
  if (fields.textPathBox) {
    const box = fields.textPathBox
    changes.textPathBox = { x: box.x * sx, y: box.y * sy, width: box.width * sx, height: box.height * sy }
  }
  return changes
}
