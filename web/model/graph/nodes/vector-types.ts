import type { Point } from './basic-types'
import type { Fill, StrokeCap, StrokeJoin } from './paint-types'

export type HandleMirroring = 'NONE' | 'ANGLE' | 'ANGLE_AND_LENGTH'
export type WindingRule = 'NONZERO' | 'EVENODD'

export interface VectorVertex {
  x: number
  y: number
  handleMirroring?: HandleMirroring
  strokeCap?: StrokeCap
  strokeJoin?: StrokeJoin
  cornerRadius?: number
}

/** A cubic between two vertices; the control points are the vertices plus their tangents. */
export interface VectorSegment {
  start: number
  end: number
  tangentStart: Point
  tangentEnd: Point
}

/** A closed area: loops of segment indices, each one continuous chain. */
export interface VectorRegion {
  windingRule: WindingRule
  loops: number[][]
}

export interface VectorNetwork {
  vertices: VectorVertex[]
  segments: VectorSegment[]
  regions: VectorRegion[]
}

/** One encoded outline of `fillGeometry` or `strokeGeometry`. */
export interface GeometryPath {
  windingRule: WindingRule
  commandsBlob: Uint8Array
  fills?: Fill[]
  fillStyleId?: string
}
