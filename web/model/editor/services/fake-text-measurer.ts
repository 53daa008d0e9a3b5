import type { SceneNode } from '../../graph/nodes/node-types'
import type { TextMeasurer, TextSize } from './text-measurer'

/**
 * The size of a text from its character count alone: 0.6 × font size per UTF-16 unit, a line of
 * the node's positive `lineHeight` or 1.4 × font size, wrapped into lines at `maxWidth`.
 */
export function estimateTextSizeForTests(node: SceneNode, maxWidth?: number): TextSize {
  const size = node.fontSize > 0 ? node.fontSize : 14
  const width = Math.ceil(node.text.length * 0.6 * size)
  const line = node.lineHeight !== null && node.lineHeight > 0 ? node.lineHeight : Math.ceil(1.4 * size)
  if (maxWidth !== undefined && maxWidth > 0 && width > maxWidth) {
    return { width: maxWidth, height: Math.ceil(Math.ceil(width / maxWidth) * line) }
  }
  return { width, height: line }
}

/** A measurer for tests: deterministic sizes without fonts, and a log of the nodes it measured. */
export function createFakeTextMeasurer(): TextMeasurer & { measured: string[] } {
  const measured: string[] = []
  const measurer = (node: SceneNode, maxWidth?: number): TextSize | undefined => {
    if (node.type !== 'TEXT' || node.text === '') return undefined
    measured.push(node.id)
    return estimateTextSizeForTests(node, maxWidth)
  }
  return Object.assign(measurer, { measured })
}
