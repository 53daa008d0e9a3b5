// Texts of instances whose text is their own: the component's size fits the component's text, not theirs.
import { isFieldOverridden } from '../../graph/components/instances'
import type { NodeChanges } from '../../graph/nodes/node-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import { TEXT_MEASURE_KEYS, textSizeChanges, type MeasureText } from '../node-updates/derive-node-changes'

/**
 * After a synchronisation wrote these fields, each self-sizing text whose text an enclosing instance overrides
 * is measured again with its own text, so that a longer label does not keep the component label's width.
 */
export function fitOverriddenTexts(graph: SceneGraph, written: ReadonlyMap<string, NodeChanges>, measure: MeasureText): void {
  for (const [id, changes] of written) {
    const node = graph.getNode(id)
    if (node?.type !== 'TEXT' || !Object.keys(changes).some((key) => TEXT_MEASURE_KEYS.has(key)) || !isFieldOverridden(graph, id, 'text')) continue
    // Its own text is what it is measured with, whichever of the component's fields came.
    const fitted = textSizeChanges(node, { ...changes, text: node.text }, measure)
    if (fitted.width === undefined && fitted.height === undefined) continue
    graph.preserveSourceMetadataDuring(() => graph.updateNode(id, fitted))
  }
}
