// Which formatting names a text shows as active, and the weight table of the typography section.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { FONT_WEIGHT_NAMES } from '../../render/fonts/style-names'

export type FormattingName = 'bold' | 'italic' | 'underline' | 'strikethrough'

export const WEIGHTS = FONT_WEIGHT_NAMES.map((entry) => ({ value: entry.weight, label: entry.displayName }))

export function weightLabel(weight: number): string {
  return FONT_WEIGHT_NAMES.find((entry) => entry.weight === weight)?.displayName ?? 'Regular'
}

export function activeFormatting(node: Pick<SceneNode, 'fontWeight' | 'italic' | 'textDecoration'> | null): FormattingName[] {
  if (!node) return []
  const active: FormattingName[] = []
  if (node.fontWeight >= 700) active.push('bold')
  if (node.italic) active.push('italic')
  if (node.textDecoration === 'UNDERLINE') active.push('underline')
  if (node.textDecoration === 'STRIKETHROUGH') active.push('strikethrough')
  return active
}

/** The families a text needs: its own ("Inter" when empty) and those of its style runs. */
export function textFamilies(node: Pick<SceneNode, 'type' | 'fontFamily' | 'styleRuns'>): string[] {
  if (node.type !== 'TEXT') return []
  const families = new Set([node.fontFamily || 'Inter'])
  for (const run of node.styleRuns) if (run.style.fontFamily) families.add(run.style.fontFamily)
  return [...families]
}
