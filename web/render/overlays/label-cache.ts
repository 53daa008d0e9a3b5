// The page's labelled nodes (sections, top-level components) and guide owners, collected in one walk and kept
// until the scene, a position preview or the page changes, so that labels cost no tree walk per frame.
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { absoluteBounds } from '../../model/graph/tree/transform'
import type { Rect } from '../../model/graph/nodes/basic-types'

export interface LabelEntry {
  nodeId: string
  /** World box of the node, for the viewport query. */
  bounds: Rect
  /** Sections inside another section draw their title inside. */
  nested: boolean
}

const LABELLED_PARENTS = new Set(['CANVAS', 'SECTION'])

export class LabelCache {
  /** In pre-order, so reversed they run topmost first. */
  sections: LabelEntry[] = []
  components: LabelEntry[] = []
  guideOwners: string[] = []
  private key: unknown[] = []

  /** A scene version below 0 cannot tell a stale list from a current one, so it always rebuilds. */
  update(graph: SceneGraph, pageId: string | null, sceneVersion: number): void {
    const key = [graph, pageId, sceneVersion, graph.positionPreviewVersion]
    if (sceneVersion >= 0 && key.every((value, k) => value === this.key[k])) return
    this.key = key
    this.sections = []
    this.components = []
    this.guideOwners = []
    const page = pageId ? graph.getNode(pageId) : undefined
    if (!page) return
    if (page.guides?.length) this.guideOwners.push(page.id)
    // A damaged file may hold a parent cycle; each node is visited once.
    const seen = new Set<string>([page.id])
    const visit = (node: SceneNode, parent: SceneNode, inSection: boolean) => {
      if (!node.visible || seen.has(node.id)) return
      seen.add(node.id)
      if (node.guides?.length) this.guideOwners.push(node.id)
      const entry = () => ({ nodeId: node.id, bounds: absoluteBounds(node, graph), nested: inSection })
      if (node.type === 'SECTION') this.sections.push(entry())
      else if ((node.type === 'COMPONENT' || node.type === 'COMPONENT_SET') && LABELLED_PARENTS.has(parent.type)) this.components.push(entry())
      for (const child of graph.getChildren(node.id)) visit(child, node, inSection || node.type === 'SECTION')
    }
    for (const child of graph.getChildren(page.id)) visit(child, page, false)
  }

  /** Entries whose box, grown by `margin` world units for labels drawn outside it, meets the view. */
  static inView(entries: readonly LabelEntry[], view: Rect, margin: number): LabelEntry[] {
    return entries.filter(({ bounds: b }) => b.x - margin < view.x + view.width && b.x + b.width + margin > view.x && b.y - margin < view.y + view.height && b.y + b.height + margin > view.y)
  }
}
