// The workspace's keyboard: the binding table, the Space hand, the arrow keys and the clipboard events, on the window while the view lives.
import { onScopeDispose } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { handleArrowAndBrowserKeys } from './arrow-keys'
import { createClipboardHandlers } from './clipboard-events'
import { commandsFor } from './command-registry'
import { createKeyActions } from './key-actions'
import { workspaceKeyBindings, type DocumentKeys } from './key-bindings'
import { createKeyDispatch } from './key-dispatch'
import { isKeySuppressed, isTextEntry } from './key-suppression'
import { createOpacityDigits } from './opacity-digits'
import { createSpaceHand } from './space-hand'

/** Keys act on the active document; while none is open they are left alone. */
export function installWorkspaceKeyboard(activeStore: () => EditorStore | undefined, documents: DocumentKeys): void {
  const store = () => activeStore()!
  const withDocument = <E extends Event>(listener: (event: E) => void) => (event: E) => {
    if (activeStore()) listener(event)
  }
  const runCommand = (id: string) => commandsFor(store()).runCommand(id)
  const inputFocused = () => isTextEntry(document.activeElement)
  let buttonsHeld = 0
  const pointerDown = (event: PointerEvent) => void (buttonsHeld = event.buttons)
  const pointerUp = (event: PointerEvent) => void (buttonsHeld = event.buttons)
  const spaceHand = createSpaceHand(store, inputFocused, () => buttonsHeld !== 0)
  const digits = createOpacityDigits(store, {
    setOpacityTarget: (value, key) => commandsFor(store()).setOpacityTarget(value, key),
    runCommand,
  })
  const bindings = workspaceKeyBindings({
    runCommand,
    setTool(tool) {
      spaceHand.forget()
      store().setActiveTool(tool)
    },
    typeOpacityDigit: digits.type,
    actions: createKeyActions(store, runCommand),
    documents,
  })
  // Global bindings act with or without a document and are never suppressed.
  const globalDispatch = createKeyDispatch(bindings.filter((binding) => binding.global), () => false)
  const dispatch = withDocument(createKeyDispatch(bindings.filter((binding) => !binding.global), (event) => isKeySuppressed(event, store())))
  const arrows = withDocument((event: KeyboardEvent) => handleArrowAndBrowserKeys(event, store()))
  const spaceDown = withDocument(spaceHand.keydown)
  const clipboard = createClipboardHandlers(store)
  const clipboardListeners = (['copy', 'cut', 'paste'] as const).map((type) => [type, withDocument(clipboard[type])] as const)

  window.addEventListener('keydown', globalDispatch, true)
  window.addEventListener('pointerdown', pointerDown, true)
  window.addEventListener('pointerup', pointerUp, true)
  window.addEventListener('keydown', dispatch, true)
  window.addEventListener('keydown', spaceDown)
  window.addEventListener('keyup', spaceHand.keyup)
  window.addEventListener('blur', spaceHand.blur)
  window.addEventListener('keydown', arrows)
  for (const [type, listener] of clipboardListeners) window.addEventListener(type, listener)
  onScopeDispose(() => {
    window.removeEventListener('keydown', globalDispatch, true)
    window.removeEventListener('pointerdown', pointerDown, true)
    window.removeEventListener('pointerup', pointerUp, true)
    window.removeEventListener('keydown', dispatch, true)
    window.removeEventListener('keydown', spaceDown)
    window.removeEventListener('keyup', spaceHand.keyup)
    window.removeEventListener('blur', spaceHand.blur)
    window.removeEventListener('keydown', arrows)
    for (const [type, listener] of clipboardListeners) window.removeEventListener(type, listener)
    digits.dispose()
  })
}
