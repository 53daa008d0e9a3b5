import type { Fill } from '../../graph/nodes/paint-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { FacadeServices, FontStatus } from './facade-services'

/**
 * Facade services for tests: kept file paints are taken to be fills already (each one copied), and
 * the font status is the one given, whatever is asked. Every font status request is logged.
 */
export class FakeFacadeServices implements FacadeServices {
  readonly fontStatusRequests: { graph: SceneGraph; rootIds: string[] }[] = []

  constructor(private readonly status: FontStatus = { faithful: true, faces: [], issues: [] }) {}

  readFilePaints(paints: unknown): Fill[] {
    return Array.isArray(paints) ? paints.map((paint: Fill) => ({ ...paint })) : []
  }

  fontStatus(graph: SceneGraph, rootIds: readonly string[]): FontStatus {
    this.fontStatusRequests.push({ graph, rootIds: [...rootIds] })
    return this.status
  }
}
