// After a resize the file's own size, transform and outlines describe the old shape; without them the
// `.fig` writer builds these from the edited fields.
import { copyDict } from '../../model/graph/nodes/dict'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'

const RAW_GEOMETRY = ['fillGeometry', 'strokeGeometry', 'strokeWeight']

export function dropRawFigGeometry(graph: SceneGraph, id: string): void {
  const node = graph.getNode(id)
  if (!node) return
  const dropped = node.type === 'TEXT' ? RAW_GEOMETRY : [...RAW_GEOMETRY, 'vectorData']
  const rawNodeFields = copyDict<unknown>(node.source.fig.rawNodeFields)
  for (const key of dropped) delete rawNodeFields[key]
  const fig = { ...node.source.fig, rawSize: null, rawTransform: null, rawNodeFields }
  graph.preserveSourceMetadataDuring(() => graph.updateNode(id, { source: { ...node.source, fig } }))
}
