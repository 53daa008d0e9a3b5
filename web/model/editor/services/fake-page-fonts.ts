import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { PageFonts, PageTextScan } from './page-fonts'

/**
 * Page fonts for tests: text nodes are scanned from the graph (family and `fontWeight` as the style),
 * no script needs a fallback, and holds are logged.
 */
export class FakePageFonts implements PageFonts {
  readonly held = new Set<string>()
  readonly log: string[] = []

  holdNodes(ids: readonly string[]): void {
    for (const id of ids) this.held.add(id)
    this.log.push(`hold ${ids.length}`)
  }

  *scanTextSteps(graph: SceneGraph, rootIds: readonly string[]): Generator<void, PageTextScan, void> {
    const faces = new Map<string, { family: string; style: string }>()
    const textNodeIds: string[] = []
    let characters = ''
    const visit = (ids: readonly string[]) => {
      for (const id of ids) {
        const node = graph.getNode(id)
        if (!node) continue
        if (node.type === 'TEXT') {
          textNodeIds.push(node.id)
          characters += node.text
          const key = `${node.fontFamily}|${node.fontWeight}`
          if (!faces.has(key)) faces.set(key, { family: node.fontFamily, style: String(node.fontWeight) })
        }
        if (node.childIds.length > 0) visit(node.childIds)
      }
    }
    visit(rootIds)
    return { faces: [...faces.values()], characters, textNodeIds }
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
