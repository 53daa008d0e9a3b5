// Placing an asset row as an instance in the middle of the view, inside the container the user
// has entered, else on the current page.
import type { LibraryCatalog } from '../../../files/libraries/library-catalog'
import type { EditorStore } from '../../../model/editor/store/editor-store'
import { viewportCanvasCenter } from '../../../model/editor/store/view-centre'
import type { AssetRow } from './asset-rows'

async function componentOf(editor: EditorStore, row: AssetRow, catalog: () => Promise<LibraryCatalog>): Promise<string> {
  if (row.componentId) return row.componentId
  if (!row.libraryId || !row.revisionId || !row.assetKey) throw new Error(`Failed to insert library component: ${row.name}`)
  const materialized = await (await catalog()).materialize(editor, row.libraryId, row.revisionId, row.assetKey)
  return materialized.componentId
}

/** Answers the new instance's id. */
export async function insertAsset(editor: EditorStore, row: AssetRow, catalog: () => Promise<LibraryCatalog>): Promise<string> {
  const componentId = await componentOf(editor, row, catalog)
  const { state, graph } = editor
  const parentId = state.enteredContainerId && graph.getNode(state.enteredContainerId) ? state.enteredContainerId : state.currentPageId
  const centre = viewportCanvasCenter()
  const point = { x: (centre.x - state.panX) / state.zoom, y: (centre.y - state.panY) / state.zoom }
  const origin = parentId === state.currentPageId ? { x: 0, y: 0 } : graph.getAbsolutePosition(parentId)
  const component = graph.getNode(componentId)
  const x = point.x - origin.x - (component?.width ?? 0) / 2
  const y = point.y - origin.y - (component?.height ?? 0) / 2
  const id = editor.components.createInstanceFromComponent(componentId, Math.round(x), Math.round(y), parentId)
  if (!id) throw new Error(`Failed to insert library component: ${row.name}`)
  editor.requestRender()
  return id
}
