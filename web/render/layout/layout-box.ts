// Computed boxes of one layout run, read out of the engine before its tree is freed.

export interface LayoutBox {
  id: string
  x: number
  y: number
  width: number
  height: number
  /** Boxes of the scene children in child order; empty when the children were not part of this run. */
  children: LayoutBox[]
  /** A container kept at its imported hug size here; it is laid out on its own afterwards. */
  keepsDerivedHug: boolean
}
