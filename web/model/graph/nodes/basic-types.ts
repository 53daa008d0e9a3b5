// Small value records shared by nodes, geometry and the renderer.

/** Colour channels and alpha, each 0..1. */
export interface Color {
  r: number
  g: number
  b: number
  a: number
}

export interface Point {
  x: number
  y: number
}

export interface Rect {
  x: number
  y: number
  width: number
  height: number
}

/** A 2×3 affine transform: x' = m00·x + m01·y + m02, y' = m10·x + m11·y + m12. */
export interface Matrix {
  m00: number
  m01: number
  m02: number
  m10: number
  m11: number
  m12: number
}

/** Bounding-box accumulator; the empty box has +∞ minima and −∞ maxima. */
export interface Bounds {
  minX: number
  minY: number
  maxX: number
  maxY: number
}

/** A string-keyed map kept as a null-prototype object, so keys from files can never reach Object.prototype. */
export type Dict<T> = Record<string, T>

/** A node's map: possibly one shared by many nodes, so changed only by giving the node a new map. */
export type ReadonlyDict<T> = Readonly<Dict<T>>
