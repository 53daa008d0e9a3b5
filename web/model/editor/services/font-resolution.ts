import type { FontResolutionKind } from '../editor-events'

/**
 * Announces when resolving the fonts of nodes starts, settles or is reset; the editor passes each
 * on as `font:resolution-changed`. The application's `fontResolver` is one.
 */
export interface FontResolutionSource {
  subscribe(listener: (kind: FontResolutionKind, snapshot: unknown) => void): () => void
}
