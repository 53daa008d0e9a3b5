// What a click on a layer row selects: one row, a toggled row, or the range from the anchor.

export interface LayerSelectOptions {
  additive?: boolean
  range?: boolean
}

export interface LayerSelection {
  selected: Set<string>
  anchor: string | null
}

/** A boolean option means additive without range. */
export function layerSelectOptions(options: boolean | LayerSelectOptions | undefined): Required<LayerSelectOptions> {
  if (typeof options === 'boolean') return { additive: options, range: false }
  return { additive: options?.additive === true, range: options?.range === true }
}

export function nextLayerSelection(
  rowIds: readonly string[],
  current: ReadonlySet<string>,
  anchor: string | null,
  target: string,
  options: Required<LayerSelectOptions>,
): LayerSelection {
  const nextAnchor = options.range ? anchor : target
  if (!options.range || anchor === null) {
    if (!options.additive) return { selected: new Set([target]), anchor: nextAnchor }
    const toggled = new Set(current)
    if (toggled.has(target)) toggled.delete(target)
    else toggled.add(target)
    return { selected: toggled, anchor: nextAnchor }
  }
  const from = rowIds.indexOf(anchor)
  const to = rowIds.indexOf(target)
  if (from < 0 || to < 0) return { selected: new Set([target]), anchor: nextAnchor }
  const span = rowIds.slice(Math.min(from, to), Math.max(from, to) + 1)
  return { selected: new Set(options.additive ? [...current, ...span] : span), anchor: nextAnchor }
}
