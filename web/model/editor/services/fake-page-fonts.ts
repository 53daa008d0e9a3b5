import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { PageFonts, PageTextScan } from './page-fonts'

/**
 * Page fonts for tests: text nodes are scanned from the graph (family and `fontWeight` as the style),
 * no script needs a fallback, and holds are logged.
 */
export class FakePageFonts implements PageFonts {
  readonly held = new Set<string>()
  readonly log: string[] = []

  scanText(graph: SceneGraph, rootIds: readonly string[]): PageTextScan {
    const faces = new Map<string, { family: string; style: string }>()
    const textNodeIds: string[] = []
    let characters = ''
    const visit = (id: string) => {
      const node = graph.getNode(id)
      if (!node) return
      if (node.type === 'TEXT') {
        textNodeIds.push(node.id)
        characters += node.text
        faces.set(`${node.fontFamily}|${node.fontWeight}`, { family: node.fontFamily, style: String(node.fontWeight) })
      }
      node.childIds.forEach(visit)
    }
    rootIds.forEach(visit)
    return { faces: [...faces.values()], characters, textNodeIds }
  }

  holdNodes(ids: readonly string[]): void {
    for (const id of ids) this.held.add(id)
    this.log.push(`hold ${ids.length}`)
  }

  releaseNodes(ids: readonly string[]): void {
    for (const id of ids) this.held.delete(id)
    this.log.push(`release ${ids.length}`)
  }

  fallbackScripts(): string[] {
    return []
  }

  async ensureFallbacks(): Promise<ReadonlyMap<string, readonly string[]>> {
    return new Map()
  }
}
