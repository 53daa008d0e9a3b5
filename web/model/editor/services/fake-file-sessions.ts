import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { FileSessions } from './file-sessions'

/** File sessions for tests: the codec is ready at once, and every graph handed back is logged. */
export class FakeFileSessions implements FileSessions {
  readonly disposed: SceneGraph[] = []

  prepareCodec(): Promise<void> {
    return Promise.resolve()
  }

  dispose(graph: SceneGraph): void {
    this.disposed.push(graph)
  }
}
