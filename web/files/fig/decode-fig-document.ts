import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { FigPageListCallback } from './decode-fig-kiwi'
import { buildGraphFromNodeChanges, type BuildGraphOptions } from './import/build-graph'
import { parseFigArchive } from './parse-fig-archive'

/** Reads a .fig file into a scene graph that remembers the schema and version it was stored with. */
export function decodeFigDocument(bytes: Uint8Array, options: BuildGraphOptions, onPages?: FigPageListCallback): SceneGraph {
  const parsed = parseFigArchive(bytes, onPages)
  const graph = buildGraphFromNodeChanges(parsed.nodeChanges, parsed.blobs, parsed.images, options)
  graph.figKiwiVersion = parsed.figKiwiVersion
  graph.figSchemaDeflated = parsed.figSchemaDeflated
  return graph
}
