import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { FigPageListCallback } from './decode-fig-kiwi'
import type { FileRecords } from './file-records'
import { buildGraphFromNodeChanges, type BuildGraphOptions } from './import/build-graph'
import { parseFigArchive } from './parse-fig-archive'

/**
 * `decodeFigDocument` with what the graph was read from, so that records of pages left unbuilt can
 * travel as stored: a "planned" graph's plans name them by their place in these records.
 */
export function decodeFigDocumentWithRecords(
  bytes: Uint8Array,
  options: BuildGraphOptions,
  onPages?: FigPageListCallback,
): { graph: SceneGraph; records: FileRecords } {
  // The page builds the pages a plan names from the file's data, so their records are read in outline.
  const parsed = parseFigArchive(bytes, { onPages, outline: options.populate === 'planned' })
  const graph = buildGraphFromNodeChanges(parsed.nodeChanges, parsed.blobs, parsed.images, {
    ...options,
    outlined: parsed.outlined,
    plansByPlace: options.populate === 'planned' && parsed.nodeRecords !== null,
  })
  graph.figKiwiVersion = parsed.figKiwiVersion
  graph.figSchemaDeflated = parsed.figSchemaDeflated
  const { nodeChanges, kiwiData, nodeRecords, figSchemaDeflated } = parsed
  return { graph, records: { nodeChanges, kiwiData, nodeRecords, figSchemaDeflated } }
}

/** Reads a .fig file into a scene graph that remembers the schema and version it was stored with. */
export function decodeFigDocument(bytes: Uint8Array, options: BuildGraphOptions, onPages?: FigPageListCallback): SceneGraph {
  return decodeFigDocumentWithRecords(bytes, options, onPages).graph
}
