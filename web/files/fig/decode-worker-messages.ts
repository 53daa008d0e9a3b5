import type { FigPageManifestEntry } from './page-manifest'
import type { SerializedSceneGraph } from './serialized-graph'

export interface OpenMessage {
  type: 'open'
  originalBuffer: ArrayBuffer
  archiveBuffer: ArrayBuffer
  options: { populate?: 'first-page' | 'none' }
  port: MessagePort
}

export type PageToWorker =
  | { type: 'original-archive'; requestId: string }
  | { type: 'dispose' }
  | { type: 'cancel' }

export type WorkerToPage =
  | { type: 'page-manifest'; pages: FigPageManifestEntry[] }
  | { type: 'graph'; graph?: SerializedSceneGraph; error?: string }
  | { type: 'original-archive-result'; requestId: string; bytes: Uint8Array }
  | { type: 'disposed' }
  | { type: 'population-error'; requestId?: string; error: string }
