// Strokes aligned inside or outside a shape's outline. SVG strokes are centred, so the outline is stroked at
// twice the weight and clipped to the shape, or to all but it, as the canvas draws them. The clip paths, not
// masks, keep the PDF export (which draws no masks) the same.
import type { SceneNode } from '../../../model/graph/nodes/node-types'
import type { Stroke } from '../../../model/graph/nodes/paint-types'
import type { Attributes, SvgContext } from './svg-paints'
import type { OutlinePath } from './svg-paths'
import { el, num, type SvgElement } from './svg-xml'

/** How far a join of the doubled stroke can reach past the outline: half its width times SVG's mitre limit of 4. */
const MITRE_REACH = 4

/** The box around the shape that an outside stroke can reach, as path data. */
function reachBox(node: SceneNode, weight: number): string {
  const reach = MITRE_REACH * weight + 1
  const [left, top, right, bottom] = [-reach, -reach, node.width + reach, node.height + reach].map((value) => num(value))
  return `M${left} ${top}L${right} ${top}L${right} ${bottom}L${left} ${bottom}Z`
}

/** The stroke of `outline` drawn wholly inside or outside it, at the stroke's full weight. */
export function alignedStroke(context: SvgContext, node: SceneNode, stroke: Stroke, outline: OutlinePath, attributes: Attributes): SvgElement {
  const inside = stroke.align === 'INSIDE'
  // Outside: the reach box with the shape cut out of it; an even-odd ring's hole is outside the shape too.
  const area = inside ? { d: outline.d, 'clip-rule': outline.evenOdd ? 'evenodd' : null } : { d: reachBox(node, stroke.weight) + outline.d, 'clip-rule': 'evenodd' }
  const clip = context.define('clip', (id) => el('clipPath', { id }, [el('path', area)]))
  return el('path', { d: outline.d, fill: 'none', ...attributes, 'stroke-width': num(2 * stroke.weight), 'clip-path': `url(#${clip})` })
}
