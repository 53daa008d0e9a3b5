// The editor's duplication, deletion and paste; duplication takes the current selection.
import { getSelectedNodes } from '../operations/selection-actions'
import type { ClipboardContext, ClipboardServices } from './clipboard-context'
import { createDeletion } from './delete'
import { createDuplication } from './duplicate'
import { createPaste } from './paste'

export function createClipboardOperations(ctx: ClipboardContext, services: ClipboardServices) {
  const { duplicateSelected } = createDuplication(ctx)
  return { duplicateSelected: () => duplicateSelected(getSelectedNodes(ctx)), ...createDeletion(ctx), ...createPaste(ctx, services) }
}

export type ClipboardOperations = ReturnType<typeof createClipboardOperations>
