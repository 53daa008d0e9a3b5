import type { CanvasRendererInvalidation } from './renderer-invalidation'

export type InvalidationCall =
  | ['invalidateAllPictures']
  | ['invalidateNodePicture', string]
  | ['nodePreviewed', string]
  | ['invalidateVectorPath', string]
  | ['tiledScene.invalidateStructure']
  | ['tiledScene.invalidateNode', string]

/** A renderer for tests that only records the invalidations it receives, in order. */
export class FakeRendererInvalidation implements CanvasRendererInvalidation {
  readonly calls: InvalidationCall[] = []

  readonly tiledScene = {
    invalidateStructure: (): void => {
      this.calls.push(['tiledScene.invalidateStructure'])
    },
    invalidateNode: (nodeId: string): void => {
      this.calls.push(['tiledScene.invalidateNode', nodeId])
    },
  }

  invalidateAllPictures(): void {
    this.calls.push(['invalidateAllPictures'])
  }

  invalidateNodePicture(nodeId: string): void {
    this.calls.push(['invalidateNodePicture', nodeId])
  }

  nodePreviewed(nodeId: string): void {
    this.calls.push(['nodePreviewed', nodeId])
  }

  invalidateVectorPath(nodeId: string): void {
    this.calls.push(['invalidateVectorPath', nodeId])
  }

  /** Forgets the calls recorded so far. */
  reset(): void {
    this.calls.length = 0
  }
}
