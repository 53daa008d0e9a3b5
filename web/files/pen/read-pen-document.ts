// Reading a .pen document (another design tool's JSON format) into a scene graph of one page.
import { SceneGraph } from '../../model/graph/tree/scene-graph'
import { applyDescendantOverrides, fixUpInstances, linkInstances, populateInstances } from './pen-instances'
import { PenIds } from './pen-ids'
import { readPenNode, type PenReadContext } from './pen-node'
import { characterCount, CHARACTER_WIDTH } from './pen-text'
import { applyThemeColors } from './pen-themes'
import { isRecord, text } from './pen-values'
import { PenVariables } from './pen-variables'

/** Text narrower than two characters is given room for all of them. */
function widenNarrowText(graph: SceneGraph): void {
  for (const node of graph.nodes.values()) {
    const count = characterCount(node.text)
    if (node.type === 'TEXT' && count > 1 && node.width < node.fontSize * 2) {
      graph.updateNode(node.id, { width: count * node.fontSize * CHARACTER_WIDTH })
    }
  }
}

/** The document's graph; JSON that does not parse, or a top level that is no object, fails with a message. */
export function readPenDocument(source: string): SceneGraph {
  let document: unknown
  try {
    document = JSON.parse(source)
  } catch (error) {
    throw new Error(`Invalid .pen document: ${(error as Error).message}`)
  }
  if (!isRecord(document)) throw new Error('Invalid .pen document: the top level is not an object')
  const graph = new SceneGraph()
  for (const page of graph.getPages(true)) graph.deleteNode(page.id)
  const ctx: PenReadContext = { graph, variables: new PenVariables(graph, document), ids: new PenIds(graph), reusable: new Map(), refs: [] }
  const children = Array.isArray(document.children) ? document.children : []
  const first: unknown = children[0]
  const page = graph.addPage((isRecord(first) && text(first.name)) || 'Page 1')
  for (const child of children) readPenNode(ctx, child, page.id)
  linkInstances(ctx)
  populateInstances(graph)
  applyDescendantOverrides(ctx)
  applyThemeColors(graph, ctx.variables)
  fixUpInstances(graph)
  widenNarrowText(graph)
  return graph
}
