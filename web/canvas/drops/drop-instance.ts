// A component dropped on the canvas becomes an instance centred on the drop point, inside the frame there.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { dropFrameAt } from '../move/drop-frame'

/** Creates an instance of the component with its centre at the canvas point; nothing for an id that is no component. */
export function dropComponentInstance(store: EditorStore, componentId: string, x: number, y: number): string | null {
  const component = store.graph.getNode(componentId)
  if (component?.type !== 'COMPONENT') return null
  const frame = dropFrameAt(x, y, store)
  const parentId = frame && frame.type !== 'CANVAS' ? frame.id : store.state.currentPageId
  const origin = parentId === store.state.currentPageId ? { x: 0, y: 0 } : store.graph.getAbsolutePosition(parentId)
  return store.components.createInstanceFromComponent(componentId, x - origin.x - component.width / 2, y - origin.y - component.height / 2, parentId)
}
