// An editor-event subscription that ends with the component (or scope) that made it.
import { getCurrentScope, onScopeDispose } from 'vue'
import type { EditorEventName, EditorEvents } from '../../model/editor/editor-events'
import { useEditor } from '../../canvas/editor-injection'

export function useEditorEvent<K extends EditorEventName>(name: K, handler: EditorEvents[K]): () => void {
  const off = useEditor().onEditorEvent(name, handler)
  if (getCurrentScope()) onScopeDispose(off)
  return off
}
