// Character edits that keep style runs on the characters they styled.
import type { StyleRun } from '../graph/nodes/text-types'

export interface TextEdit {
  text: string
  styleRuns: StyleRun[]
}

function clampIndex(value: unknown, max: number): number {
  const n = typeof value === 'number' && Number.isFinite(value) ? Math.trunc(value) : 0
  return Math.max(0, Math.min(n, max))
}

/** Inserted text takes the style of the character before it; runs after the point move along. */
export function insertText(text: string, runs: readonly StyleRun[], start: unknown, characters: unknown): TextEdit {
  if (typeof characters !== 'string') throw new TypeError('characters must be a string')
  const at = clampIndex(start, text.length)
  const added = characters.length
  const styleRuns = runs.map((run) => {
    const end = run.start + run.length
    if (run.start >= at) return { ...run, start: run.start + added }
    if (end >= at) return { ...run, length: run.length + added }
    return { ...run }
  })
  return { text: text.slice(0, at) + characters + text.slice(at), styleRuns }
}

/** Removes [start, end); runs shrink with the removed characters and vanish when nothing is left of them. */
export function deleteText(text: string, runs: readonly StyleRun[], start: unknown, end: unknown): TextEdit {
  const from = clampIndex(start, text.length)
  const to = Math.max(from, clampIndex(end, text.length))
  const removed = to - from
  const map = (p: number): number => (p <= from ? p : p >= to ? p - removed : from)
  const styleRuns = runs
    .map((run) => {
      const runStart = map(run.start)
      return { ...run, start: runStart, length: map(run.start + run.length) - runStart }
    })
    .filter((run) => run.length > 0)
  return { text: text.slice(0, from) + text.slice(to), styleRuns }
}
