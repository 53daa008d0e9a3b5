import { shallowRef } from 'vue'
import type { EditorStore } from '../store/editor-store'

export const EDITOR_STORE_NOT_PROVIDED = 'Editor store not provided'

/** The store of the active tab; empty until a tab was first activated. */
export const currentEditorStore = shallowRef<EditorStore | null>(null)

export function getCurrentEditorStore(): EditorStore {
  const store = currentEditorStore.value
  if (!store) throw new Error(EDITOR_STORE_NOT_PROVIDED)
  return store
}

export function findCurrentEditorStore(): EditorStore | undefined {
  return currentEditorStore.value ?? undefined
}

/** Every property read goes to the store current at the moment of the read, so holders follow tab switches. */
export const editorStoreProxy: EditorStore = new Proxy({} as EditorStore, {
  get(_target, key) {
    const store = getCurrentEditorStore()
    const value: unknown = Reflect.get(store, key, store)
    return typeof value === 'function' ? (value as (...args: unknown[]) => unknown).bind(store) : value
  },
  has(_target, key) {
    return Reflect.has(getCurrentEditorStore(), key)
  },
})
