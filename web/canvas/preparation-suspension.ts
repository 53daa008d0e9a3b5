import type { PreparationState } from '../model/editor/preparation-events'

/** A long document operation hides the canvas until it reaches its last phase; a font retry never does. */
export function suspendsDrawing(preparation: PreparationState | null): boolean {
  return !!preparation && preparation.kind !== 'font-retry' && preparation.phase !== 'preparing-render'
}
