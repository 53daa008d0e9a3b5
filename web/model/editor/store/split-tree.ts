export type SplitDirection = 'horizontal' | 'vertical'

export interface PaneLeaf {
  type: 'pane'
  paneId: string
}

export interface SplitNode {
  type: 'split'
  id: string
  /** `horizontal`: children side by side; `vertical`: stacked. */
  direction: SplitDirection
  children: SplitTree[]
  /** One percentage per child, summing to 100. */
  sizes: number[]
}

export type SplitTree = PaneLeaf | SplitNode

/** n equal parts unless the list has one finite positive size per child; then scaled to sum to 100. */
export function normalizeSizes(count: number, sizes?: readonly number[]): number[] {
  if (count === 0) return []
  const valid = sizes && sizes.length === count && sizes.every((size) => Number.isFinite(size) && size > 0)
  if (!valid) return Array.from({ length: count }, () => 100 / count)
  const sum = sizes.reduce((total, size) => total + size, 0)
  return sizes.map((size) => (size * 100) / sum)
}

export function paneIdsOf(tree: SplitTree): string[] {
  return tree.type === 'pane' ? [tree.paneId] : tree.children.flatMap(paneIdsOf)
}

/** The tree with the pane's leaf replaced; other splits keep their (normalised) sizes. */
export function replaceLeaf(tree: SplitTree, paneId: string, replacement: SplitTree): SplitTree {
  if (tree.type === 'pane') return tree.paneId === paneId ? replacement : tree
  const children = tree.children.map((child) => replaceLeaf(child, paneId, replacement))
  return { ...tree, children, sizes: normalizeSizes(children.length, tree.sizes) }
}

/**
 * The tree without the pane's leaf, or null when nothing is left: a split left with one child becomes
 * that child, and every remaining split gets equal sizes again.
 */
export function removeLeaf(tree: SplitTree, paneId: string): SplitTree | null {
  if (tree.type === 'pane') return tree.paneId === paneId ? null : tree
  const children = tree.children.flatMap((child) => removeLeaf(child, paneId) ?? [])
  if (children.length === 0) return null
  if (children.length === 1) return children[0] as SplitTree
  return { ...tree, children, sizes: normalizeSizes(children.length) }
}

/** The tree with one split's sizes set; null when the split is unknown or the sizes are not one valid value per child. */
export function withSplitSizes(tree: SplitTree, splitId: string, sizes: readonly number[]): SplitTree | null {
  if (tree.type === 'pane') return null
  if (tree.id === splitId) {
    const valid = sizes.length === tree.children.length && sizes.every((size) => Number.isFinite(size) && size > 0)
    return valid ? { ...tree, sizes: normalizeSizes(tree.children.length, sizes) } : null
  }
  for (let k = 0; k < tree.children.length; k++) {
    const changed = withSplitSizes(tree.children[k] as SplitTree, splitId, sizes)
    if (changed) return { ...tree, children: tree.children.map((child, j) => (j === k ? changed : child)) }
  }
  return null
}
