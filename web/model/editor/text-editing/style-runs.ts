// Editing a text's style runs when characters are inserted, removed or restyled. Indices are UTF-16 code units;
// every function returns a new list.
import { isEqual } from 'es-toolkit'
import type { StyleRun, TextDecoration, TextRunStyle } from '../../graph/nodes/text-types'

type CharacterStyles = (TextRunStyle | null)[]

/** Entry i merges every run covering i, later runs over earlier ones; runs beyond the text are ignored. */
function perCharacter(runs: readonly StyleRun[], length: number): CharacterStyles {
  const view: CharacterStyles = Array.from({ length }, () => null)
  for (const run of runs) {
    for (let i = Math.max(0, run.start); i < Math.min(length, run.start + run.length); i++) view[i] = { ...(view[i] ?? {}), ...run.style }
  }
  return view
}

const isEmpty = (style: TextRunStyle | null): style is null => style === null || Object.keys(style).length === 0

/** Neighbouring characters of equal style become one run. */
function compact(view: CharacterStyles): StyleRun[] {
  const runs: StyleRun[] = []
  for (let i = 0; i < view.length; ) {
    const style = view[i] ?? null
    if (isEmpty(style)) {
      i++
      continue
    }
    let end = i + 1
    while (end < view.length && isEqual(view[end], style)) end++
    runs.push({ start: i, length: end - i, style: { ...style } })
    i = end
  }
  return runs
}

export function styleAtIndex(runs: readonly StyleRun[], index: number): TextRunStyle {
  const run = runs.find((candidate) => candidate.start <= index && index < candidate.start + candidate.length)
  return run ? run.style : {}
}

export function applyStyleToRange(runs: readonly StyleRun[], start: number, end: number, patch: TextRunStyle, length: number): StyleRun[] {
  const view = perCharacter(runs, length)
  for (let i = Math.max(0, start); i < Math.min(end, length); i++) view[i] = { ...(view[i] ?? {}), ...patch }
  return compact(view)
}

export function removeStyleKeys(runs: readonly StyleRun[], start: number, end: number, keys: readonly (keyof TextRunStyle)[], length: number): StyleRun[] {
  const view = perCharacter(runs, length)
  for (let i = Math.max(0, start); i < Math.min(end, length); i++) {
    const style = view[i]
    if (!style) continue
    const rest = { ...style }
    for (const key of keys) delete rest[key]
    view[i] = Object.keys(rest).length > 0 ? rest : null
  }
  return compact(view)
}

/** Text inserted where a run begins or ends stays outside it; strictly inside, it joins it. */
export function shiftRunsForInsert(runs: readonly StyleRun[], at: number, count: number): StyleRun[] {
  return runs.map((run) => {
    if (at <= run.start) return { ...run, start: run.start + count }
    if (at < run.start + run.length) return { ...run, length: run.length + count }
    return { ...run }
  })
}

export function removeRangeFromRuns(runs: readonly StyleRun[], start: number, count: number): StyleRun[] {
  const end = start + count
  return runs.flatMap((run) => {
    const runEnd = run.start + run.length
    if (runEnd <= start) return [{ ...run }]
    if (run.start >= end) return [{ ...run, start: run.start - count }]
    const overlap = Math.min(runEnd, end) - Math.max(run.start, start)
    return run.length - overlap > 0 ? [{ ...run, start: Math.min(run.start, start), length: run.length - overlap }] : []
  })
}

interface ToggleRule<V> {
  key: 'fontWeight' | 'italic' | 'textDecoration'
  has(value: V): boolean
  on: V
  off: V
}

/**
 * Sets the style on [start, end) unless every character has it already; then takes it off. Taken off a range of
 * a node that itself carries the style, the range stores the "off" value, else it would keep showing the style.
 */
function toggleRuns<V>(rule: ToggleRule<V>, runs: readonly StyleRun[], start: number, end: number, own: V, length: number): { runs: StyleRun[]; value: V } {
  let all = true
  for (let i = start; i < Math.min(end, length) && all; i++) {
    const value = styleAtIndex(runs, i)[rule.key] as V | undefined
    all = rule.has(value ?? own)
  }
  if (!all) return { runs: applyStyleToRange(runs, start, end, { [rule.key]: rule.on }, length), value: rule.on }
  if (rule.has(own)) return { runs: applyStyleToRange(runs, start, end, { [rule.key]: rule.off }, length), value: rule.off }
  return { runs: removeStyleKeys(runs, start, end, [rule.key], length), value: rule.off }
}

export const BOLD_WEIGHT = 700

export function toggleBoldRuns(runs: readonly StyleRun[], start: number, end: number, ownWeight: number, length: number) {
  const { runs: next, value } = toggleRuns({ key: 'fontWeight', has: (weight: number) => weight >= BOLD_WEIGHT, on: BOLD_WEIGHT, off: 400 }, runs, start, end, ownWeight, length)
  return { runs: next, newWeight: value }
}

export function toggleItalicRuns(runs: readonly StyleRun[], start: number, end: number, ownItalic: boolean, length: number) {
  const { runs: next, value } = toggleRuns({ key: 'italic', has: (italic: boolean) => italic, on: true, off: false }, runs, start, end, ownItalic, length)
  return { runs: next, newItalic: value }
}

export function toggleDecorationRuns(runs: readonly StyleRun[], start: number, end: number, decoration: TextDecoration, ownDecoration: TextDecoration, length: number) {
  const rule: ToggleRule<TextDecoration> = { key: 'textDecoration', has: (value) => value === decoration, on: decoration, off: 'NONE' }
  const { runs: next, value } = toggleRuns(rule, runs, start, end, ownDecoration, length)
  return { runs: next, newDeco: value }
}
