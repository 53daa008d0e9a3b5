// A text cut at its style runs, in text order: each run's characters with its style, and the characters no run
// covers as pieces without a style.
import type { StyleRun, TextRunStyle } from '../../model/graph/nodes/text-types'

export interface TextPiece {
  text: string
  style: TextRunStyle | null
}

export function splitAtStyleRuns(text: string, styleRuns: readonly StyleRun[]): TextPiece[] {
  const runs = [...styleRuns].sort((a, b) => a.start - b.start)
  const pieces: TextPiece[] = []
  let at = 0
  for (const run of runs) {
    const start = Math.max(at, run.start)
    const end = Math.min(text.length, run.start + run.length)
    if (end <= start) continue
    if (start > at) pieces.push({ text: text.slice(at, start), style: null })
    pieces.push({ text: text.slice(start, end), style: run.style })
    at = end
  }
  if (at < text.length) pieces.push({ text: text.slice(at), style: null })
  return pieces
}
