// Keyboard, composition and clipboard input of the text being edited on a canvas pane, through a hidden text field
// that holds the focus while the edit lasts.
import { onScopeDispose, watch, type Ref } from 'vue'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { loadCanvasKit } from '../../render/canvaskit/load-canvaskit'
import { useCaretBlink } from './caret-blink'
import { useTextClipboard } from './text-clipboard'
import { useTextComposition } from './text-composition'
import { registerTextEditCommands } from './text-edit-commands'
import { useTextEditOperations } from './text-edit-operations'
import { TextEditor } from './text-editor'
import { createTextKeyHandler } from './text-keys'
import { useTextStyleToggles } from './text-style-toggles'

export interface CanvasTextInputOptions {
  /** Whether this pane takes the input (the active one of split panes); read reactively. */
  isEnabled?: () => boolean
}

const HIDDEN_FIELD_CLASS = 'fixed left-0 top-0 h-px w-px opacity-0'

/** The store's text editor comes with the first canvas; it needs CanvasKit for its paragraphs. */
function ensureTextEditor(store: EditorStore): void {
  if (store.textEditing.textEditor) return
  loadCanvasKit()
    .then((ck) => {
      if (!store.textEditing.textEditor) store.textEditing.setTextEditor(new TextEditor(ck))
    })
    .catch((error: unknown) => console.error('[Canvas] The text editor needs CanvasKit:', error))
}

export function useCanvasTextInput(canvas: Ref<HTMLCanvasElement | null | undefined>, store: EditorStore, options: CanvasTextInputOptions = {}): void {
  const isEnabled = options.isEnabled ?? (() => true)
  ensureTextEditor(store)
  const operations = useTextEditOperations(store)
  const { resetBlink, stopBlink } = useCaretBlink(store)
  const toggles = useTextStyleToggles(store)
  let field: HTMLTextAreaElement | null = null
  const composition = useTextComposition({ textarea: () => field, operations, resetBlink })
  const clipboard = useTextClipboard({ store, operations, resetBlink })
  const onKeyDown = createTextKeyHandler({ store, operations, isComposing: composition.isComposing, toggle: toggles.toggle, canvas: () => canvas.value, resetBlink })
  const onClipboard = (event: Event) => clipboard.onClipboardEvent(event as ClipboardEvent)
  const listeners: [string, (event: never) => void][] = [
    ['input', composition.onInput],
    ['compositionstart', composition.onCompositionStart],
    ['compositionupdate', composition.onCompositionUpdate],
    ['compositionend', composition.onCompositionEnd],
    ['keydown', onKeyDown],
    ['copy', onClipboard],
    ['cut', onClipboard],
    ['paste', onClipboard],
  ]

  function removeField(): void {
    stopBlink()
    if (!field) return
    for (const [type, listener] of listeners) field.removeEventListener(type, listener as EventListener)
    field.remove()
    field = null
    composition.resetComposition()
  }

  function addField(): void {
    field = document.createElement('textarea')
    field.setAttribute('aria-hidden', 'true')
    field.tabIndex = -1
    field.className = HIDDEN_FIELD_CLASS
    field.dataset.testId = 'text-edit-input'
    for (const [type, listener] of listeners) field.addEventListener(type, listener as EventListener)
    document.body.appendChild(field)
    field.focus({ preventScroll: true })
    resetBlink()
  }

  const stopWatching = watch(
    () => [isEnabled(), store.state.editingTextId] as const,
    ([enabled, editingId]) => {
      removeField()
      if (enabled && editingId !== null) addField()
    },
    { immediate: true },
  )

  // A press on the canvas moves the focus to it; the edit keeps the keyboard.
  const refocus = () => {
    if (field) requestAnimationFrame(() => field?.focus({ preventScroll: true }))
  }
  const stopCanvas = watch(
    canvas,
    (element, previous) => {
      previous?.removeEventListener('pointerdown', refocus)
      if (!element) return
      element.addEventListener('pointerdown', refocus)
      // Escape hands the keyboard back to the canvas, which needs to be focusable for that (without a ring).
      if (!element.hasAttribute('tabindex')) {
        element.tabIndex = -1
        element.style.outline = 'none'
      }
    },
    { immediate: true },
  )

  const unregister = registerTextEditCommands(store, {
    isEditing: () => field !== null && operations.getEditingNode() !== null,
    copy: clipboard.handleCopy,
    cut: () => {
      const node = operations.getEditingNode()
      if (node) clipboard.handleCut(node)
    },
    paste: () => {
      const node = operations.getEditingNode()
      if (node) void clipboard.handlePaste(node)
    },
    toggle: (kind) => {
      const node = operations.getEditingNode()
      if (node) toggles.toggle(kind, node)
    },
  })

  onScopeDispose(() => {
    stopWatching()
    stopCanvas()
    canvas.value?.removeEventListener('pointerdown', refocus)
    unregister()
    removeField()
  })
}
