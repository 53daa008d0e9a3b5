// The alignment grid, sizing options and grid-track options of the layout section.
import type { GridTrack, SceneNode } from '../../model/graph/nodes/node-types'
import type { AxisSizing } from './axis-sizing'

export type Alignment = 'MIN' | 'CENTER' | 'MAX'
export interface AlignCell {
  primary: Alignment
  counter: Alignment
}

const STEPS: readonly Alignment[] = ['MIN', 'CENTER', 'MAX']

/** Nine cells in reading order: a column's rows walk its main axis, every other frame's rows its cross axis. */
export function alignmentGrid(layoutMode: SceneNode['layoutMode'] | undefined): AlignCell[] {
  return STEPS.flatMap((row) =>
    STEPS.map((column) => (layoutMode === 'VERTICAL' ? { primary: row, counter: column } : { primary: column, counter: row })),
  )
}

export const SIZING_LABELS: Record<AxisSizing, string> = { FIXED: 'Fixed', HUG: 'Hug', FILL: 'Fill' }

export const TRACK_SIZING_OPTIONS = [
  { value: 'FR', label: 'Fill (fr)' },
  { value: 'FIXED', label: 'Fixed (px)' },
  { value: 'AUTO', label: 'Auto' },
] as const

export const NEW_GRID_TRACK: Readonly<GridTrack> = Object.freeze({ sizing: 'FR', value: 1 })

export function trackLabel(track: GridTrack): string {
  if (track.sizing === 'FR') return `${track.value}fr`
  if (track.sizing === 'FIXED') return `${track.value}px`
  return 'Auto'
}
