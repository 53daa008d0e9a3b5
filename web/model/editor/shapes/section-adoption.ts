// A section takes in the siblings that lie inside it.
import { assertNodesEditable } from '../../graph/components/library-guard'
import type { EditorContext } from '../editor-context'

type AdoptionContext = Pick<EditorContext, 'graph' | 'undo' | 'state' | 'requestRender'>

interface Adopted {
  id: string
  parentId: string
  x: number
  y: number
}

export function createSectionAdoption(ctx: AdoptionContext) {
  /** Moves every sibling whose box lies wholly inside the section (edges included, rotation ignored) into it. */
  return function adoptNodesIntoSection(sectionId: string): void {
    const graph = ctx.graph
    const section = graph.getNode(sectionId)
    if (!section || section.type !== 'SECTION') return
    const parentId = section.parentId ?? ctx.state.currentPageId
    const inside = graph.getChildren(parentId).filter(
      (node) =>
        node.id !== sectionId &&
        node.x >= section.x &&
        node.y >= section.y &&
        node.x + node.width <= section.x + section.width &&
        node.y + node.height <= section.y + section.height,
    )
    if (inside.length === 0) return
    assertNodesEditable(graph, [sectionId, parentId, ...inside.map((node) => node.id)])
    const adopted: Adopted[] = inside.map((node) => ({ id: node.id, parentId, x: node.x, y: node.y }))
    const { x: sx, y: sy } = section
    const adopt = () => {
      for (const node of adopted) {
        graph.reparentNode(node.id, sectionId)
        graph.updateNode(node.id, { x: node.x - sx, y: node.y - sy })
      }
    }
    adopt()
    ctx.undo.push({
      label: 'Adopt into section',
      forward: adopt,
      inverse: () => {
        for (const node of adopted) {
          graph.reparentNode(node.id, node.parentId)
          graph.updateNode(node.id, { x: node.x, y: node.y })
        }
      },
    })
    ctx.requestRender()
  }
}
