import { expect, it, vi } from 'vitest'
import { testStore } from '../../model/editor/store/store-test-support'
import { pngBytes } from '../../render/test-support/make-png'
import { pasteFromEvent } from './clipboard-events'

const pasteEvent = (files: File[]) =>
  ({ preventDefault: vi.fn(), clipboardData: { files, getData: () => '' } }) as unknown as ClipboardEvent

it('pasted image files are placed at the last pointer position as one "Place files"; other files paste nothing', async () => {
  const { store } = testStore()
  const page = store.state.currentPageId
  store.state.cursorCanvasX = 300
  store.state.cursorCanvasY = 200
  pasteFromEvent(store, pasteEvent([new File(['words'], 'notes.txt', { type: 'text/plain' })]))
  pasteFromEvent(store, pasteEvent([new File([pngBytes(40, 20, [0, 0, 0, 255]) as BlobPart], 'shot.png', { type: 'image/png' })]))
  await vi.waitFor(() => expect(store.graph.getChildren(page)).toHaveLength(1))
  const [placed] = store.graph.getChildren(page)
  expect({ name: placed!.name, x: placed!.x, y: placed!.y, width: placed!.width, height: placed!.height }).toEqual({ name: 'shot', x: 280, y: 190, width: 40, height: 20 })
  expect(store.undo.undoStack.map((entry) => entry.label)).toEqual(['Place files'])
})
