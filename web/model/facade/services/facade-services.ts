import type { Fill } from '../../graph/nodes/paint-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'

/** One face that text uses, and whether it can be drawn as asked. */
export interface FontFaceStatus {
  family: string
  style: string
  status: 'available' | 'substituted' | 'unresolved'
  /** Where the loaded face came from; null when it is not loaded. */
  source: string | null
  substituteFamily: string | null
  nodeIds: string[]
  nodeNames: string[]
}

export interface FontStatus {
  faithful: boolean
  faces: FontFaceStatus[]
  issues: FontFaceStatus[]
}

/** What the script facade asks of the layers that open files and draw text. */
export interface FacadeServices {
  /** A paint list in the form an opened file keeps it (a page's background paints), read as fills. */
  readFilePaints(paints: unknown): Fill[]
  /** Which faces the text under the roots uses and whether each can be drawn as asked. */
  fontStatus(graph: SceneGraph, rootIds: readonly string[]): FontStatus
}
