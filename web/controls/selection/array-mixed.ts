// Whether a list field differs between the selected nodes, comparing entries by value.

function equalValues(a: unknown, b: unknown): boolean {
  if (a === b) return true
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false
  if (Array.isArray(a) !== Array.isArray(b)) return false
  const keysA = Object.keys(a)
  const keysB = Object.keys(b)
  return keysA.length === keysB.length && keysA.every((key) => equalValues((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]))
}

export function isArrayPropertyMixed(nodes: readonly object[], field: string): boolean {
  if (nodes.length < 2) return false
  const read = (node: object) => (node as Record<string, unknown>)[field]
  const first = read(nodes[0] as object)
  if (!Array.isArray(first)) return nodes.some((node) => read(node) !== first)
  return nodes.slice(1).some((node) => {
    const other = read(node)
    return !Array.isArray(other) || other.length !== first.length || first.some((entry, k) => !equalValues(entry, other[k]))
  })
}
