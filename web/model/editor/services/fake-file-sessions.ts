import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { FileSessions } from './file-sessions'

/** File sessions for tests: the codec is ready at once, graphs handed back and pages built are logged. */
export class FakeFileSessions implements FileSessions {
  readonly disposed: SceneGraph[] = []
  readonly populated: string[] = []

  prepareCodec(): Promise<void> {
    return Promise.resolve()
  }

  dispose(graph: SceneGraph): void {
    this.disposed.push(graph)
  }

  /** Every page counts as built on its first request. */
  populatePages(_graph: SceneGraph, pageIds: string[]): boolean {
    const fresh = pageIds.filter((id) => !this.populated.includes(id))
    this.populated.push(...fresh)
    return fresh.length > 0
  }
}
