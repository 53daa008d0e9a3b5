// Per-side stroke weights: which side choice a node shows, what choosing one writes, and dashes.
import type { NodeChanges, SceneNode } from '../../model/graph/nodes/node-types'
import { BORDER_SIDES, DEFAULT_DASH, DEFAULT_GAP, type BorderSide, type StrokeSide } from './stroke-options'

type SideNode = Pick<SceneNode, 'independentStrokeWeights' | 'borderTopWeight' | 'borderRightWeight' | 'borderBottomWeight' | 'borderLeftWeight' | 'strokes'>

const FIELD: Record<BorderSide, 'borderTopWeight' | 'borderRightWeight' | 'borderBottomWeight' | 'borderLeftWeight'> = {
  top: 'borderTopWeight',
  right: 'borderRightWeight',
  bottom: 'borderBottomWeight',
  left: 'borderLeftWeight',
}

export const borderWeightField = (side: BorderSide) => FIELD[side]

export function borderWeight(node: SideNode | null, side: BorderSide): number {
  return node?.[FIELD[side]] ?? 0
}

export function currentSides(node: SideNode | null): StrokeSide {
  if (!node?.independentStrokeWeights) return 'ALL'
  const weights = BORDER_SIDES.map((side) => borderWeight(node, side))
  const drawn = BORDER_SIDES.filter((_side, k) => (weights[k] as number) > 0)
  if (drawn.length === 4 && weights.every((weight) => weight === weights[0])) return 'ALL'
  if (drawn.length === 1) {
    for (const side of ['top', 'bottom', 'left', 'right'] as const) if (drawn[0] === side) return side.toUpperCase() as StrokeSide
  }
  return 'CUSTOM'
}

/** The changes and label of a side choice; w is the first stroke's weight, 1 without strokes. */
export function sideChanges(side: StrokeSide, node: SideNode): { changes: NodeChanges; label: string } {
  const weight = node.strokes[0]?.weight ?? 1
  const all = (value: number) => Object.fromEntries(BORDER_SIDES.map((entry) => [FIELD[entry], value])) as NodeChanges
  if (side === 'ALL') return { changes: { independentStrokeWeights: false, ...all(0) }, label: 'Stroke all sides' }
  if (side === 'CUSTOM') {
    return { changes: { independentStrokeWeights: true, ...(node.independentStrokeWeights ? {} : all(weight)) }, label: 'Custom stroke sides' }
  }
  const only = side.toLowerCase() as BorderSide
  return { changes: { independentStrokeWeights: true, ...all(0), [FIELD[only]]: weight }, label: `Stroke ${only} only` }
}

export interface DashState {
  dash: number
  gap: number
  on: boolean
}

export function dashState(node: Pick<SceneNode, 'dashPattern'> | null): DashState {
  const pattern = node?.dashPattern ?? []
  if (pattern.length === 0) return { dash: DEFAULT_DASH, gap: DEFAULT_GAP, on: false }
  const dash = pattern[0] as number
  return { dash, gap: pattern[1] ?? dash, on: true }
}

export function toggleDashChanges(node: Pick<SceneNode, 'dashPattern'> | null): NodeChanges {
  const { dash, gap, on } = dashState(node)
  return { dashPattern: on ? [] : [Math.max(dash, 1), Math.max(gap, 1)] }
}
