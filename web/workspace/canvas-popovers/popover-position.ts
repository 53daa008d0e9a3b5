// Where a popover above a canvas anchor goes, as fixed-position style.
import type { VirtualAnchor } from '../../canvas/use-canvas-popover-anchor'

const GAP = 8

/** Centred over the anchor, or starting at it (a label's field covers the label's line). */
export function popoverAbove(anchor: VirtualAnchor | null, align: 'center' | 'start' = 'center'): Record<string, string> | null {
  if (!anchor) return null
  const rect = anchor.getBoundingClientRect()
  return { left: `${rect.left}px`, top: `${rect.top - GAP}px`, transform: align === 'center' ? 'translate(-50%, -100%)' : 'translate(0, -100%)' }
}
