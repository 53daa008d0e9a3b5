// What the menus reach of a store's text input while a text is edited: its clipboard and its style toggles.
import type { TextStyleToggle } from './text-style-toggles'

export interface TextEditCommands {
  /** False when no text is being edited on a canvas; the caller then acts on the layers. */
  isEditing(): boolean
  copy(): void
  cut(): void
  paste(): void
  toggle(kind: TextStyleToggle): void
}

const registered = new WeakMap<object, TextEditCommands>()

export function registerTextEditCommands(store: object, commands: TextEditCommands): () => void {
  registered.set(store, commands)
  return () => {
    if (registered.get(store) === commands) registered.delete(store)
  }
}

/** The commands of the text being edited in the store, or null while none is. */
export function textEditCommandsFor(store: object): TextEditCommands | null {
  const commands = registered.get(store)
  return commands?.isEditing() ? commands : null
}
