// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, it, vi } from 'vitest'
import { effectScope } from 'vue'
import { clipboardPayloadReader } from '../../files/clipboard/clipboard-payload-reader'
import { testStore } from '../../model/editor/store/store-test-support'
import { installWorkspaceKeyboard } from './install-workspace-keyboard'
import { settingsDialog } from '../settings/settings-dialog-state'

let scope = effectScope()
const documentKeys = () => ({ save: vi.fn<() => void>(), saveAs: vi.fn<() => void>(), openFile: vi.fn<() => void>(), closeActiveTab: vi.fn<() => void>(), createTab: vi.fn<() => void>() })
let documents = documentKeys()

function setup() {
  const { store } = testStore(undefined, { clipboardPayloads: clipboardPayloadReader })
  const id = store.graph.createNode('RECTANGLE', store.state.currentPageId, { width: 10, height: 10 }).id
  store.setSelectedIds(new Set([id]))
  documents = documentKeys()
  scope = effectScope()
  scope.run(() => installWorkspaceKeyboard(() => store, documents))
  return { store, id, node: () => store.graph.getNode(id)! }
}

function key(init: KeyboardEventInit, target: EventTarget = window, type = 'keydown'): KeyboardEvent {
  const event = new KeyboardEvent(type, { bubbles: true, cancelable: true, ...init })
  target.dispatchEvent(event)
  return event
}
const digit = (d: string) => key({ key: d, code: `Digit${d}` })

beforeEach(() => vi.useFakeTimers())
afterEach(() => {
  scope.stop()
  vi.useRealTimers()
  document.body.innerHTML = ''
})

it('digits set opacity; two digits within the window are one value and one undo step', () => {
  const { store, node } = setup()
  expect(digit('5').defaultPrevented).toBe(true)
  expect(node().opacity).toBe(0.5)
  vi.advanceTimersByTime(900)
  digit('5')
  vi.advanceTimersByTime(500)
  digit('5')
  expect(node().opacity).toBe(0.55)
  store.undoAction()
  expect(node().opacity).toBe(0.5)
  vi.advanceTimersByTime(900)
  digit('0')
  expect(node().opacity).toBe(1)
})

it('Shift+H flips and keeps the tool; H alone picks the hand', () => {
  const { store } = setup()
  const steps = store.undo.undoStack.length
  key({ key: 'H', code: 'KeyH', shiftKey: true })
  expect(store.state.activeTool).toBe('SELECT')
  expect(store.undo.undoStack.length).toBe(steps + 1)
  key({ key: 'h', code: 'KeyH' })
  expect(store.state.activeTool).toBe('HAND')
})

it('Space gives the hand while held; a tool letter pressed meanwhile stays after release', () => {
  const { store } = setup()
  store.setActiveTool('RECTANGLE')
  key({ key: ' ', code: 'Space' })
  key({ key: ' ', code: 'Space', repeat: true })
  expect(store.state.activeTool).toBe('HAND')
  key({ key: ' ', code: 'Space' }, window, 'keyup')
  expect(store.state.activeTool).toBe('RECTANGLE')
  key({ key: ' ', code: 'Space' })
  key({ key: 't', code: 'KeyT' })
  key({ key: ' ', code: 'Space' }, window, 'keyup')
  expect(store.state.activeTool).toBe('TEXT')
})

it('keys typed in a text field or under an open dialog change nothing on the canvas', () => {
  const { store, node } = setup()
  const input = document.body.appendChild(document.createElement('input'))
  input.focus()
  for (const init of [{ key: 'v', code: 'KeyV' }, { key: 'r', code: 'KeyR' }, { key: 'Delete', code: 'Delete' }, { key: 'ArrowLeft', code: 'ArrowLeft' }, { key: '5', code: 'Digit5' }]) {
    expect(key(init, input).defaultPrevented).toBe(false)
  }
  input.remove()
  const layer = document.body.appendChild(document.createElement('div'))
  layer.setAttribute('data-dismissable-layer', '')
  key({ key: 'Delete', code: 'Delete' })
  expect(store.state.activeTool).toBe('SELECT')
  expect(node()).toMatchObject({ x: 0, opacity: 1 })
})

it('Ctrl+S saves and is kept from the browser; arrows nudge; Delete deletes', () => {
  const { store, id, node } = setup()
  expect(key({ key: 's', code: 'KeyS', ctrlKey: true }).defaultPrevented).toBe(true)
  expect(documents.save).toHaveBeenCalledTimes(1)
  expect(documents.saveAs).not.toHaveBeenCalled()
  key({ key: 'ArrowRight', code: 'ArrowRight', shiftKey: true })
  expect(node().x).toBe(10)
  key({ key: 'Delete', code: 'Delete' })
  expect(store.state.selectedIds.size).toBe(0)
  expect(store.graph.getNode(id)).toBeUndefined()
})

it('Ctrl+B bolds the selected text on the page, so the key keeps one meaning where the browser shortcut is blocked', () => {
  const { store } = setup()
  const id = store.graph.createNode('TEXT', store.state.currentPageId, { text: 'a', fontWeight: 400 }).id
  store.setSelectedIds(new Set([id]))
  expect(key({ key: 'b', code: 'KeyB', ctrlKey: true }).defaultPrevented).toBe(true)
  expect(store.graph.getNode(id)?.fontWeight).toBe(700)
})

it('cut then paste through the clipboard events moves the selection out and back; a text field keeps its own', async () => {
  const { store, id } = setup()
  const clipboard = (type: string, target: EventTarget = window, data = new DataTransfer()) => {
    const event = new ClipboardEvent(type, { bubbles: true, cancelable: true, clipboardData: data })
    target.dispatchEvent(event)
    return { event, data }
  }
  const input = document.body.appendChild(document.createElement('input'))
  expect(clipboard('copy', input).event.defaultPrevented).toBe(false)
  const { data } = clipboard('cut')
  expect(store.graph.getNode(id)).toBeUndefined()
  expect(data.getData('text/html')).not.toBe('')
  clipboard('paste', window, data)
  await vi.waitFor(() => expect(store.graph.getChildren(store.state.currentPageId)).toHaveLength(1))
})

it('Ctrl+, opens the settings with no document open, even from a text field', () => {
  documents = documentKeys()
  scope = effectScope()
  scope.run(() => installWorkspaceKeyboard(() => undefined, documents))
  const input = document.body.appendChild(document.createElement('input'))
  settingsDialog.open = false
  expect(key({ key: ',', code: 'Comma', ctrlKey: true }, input).defaultPrevented).toBe(true)
  expect(settingsDialog.open).toBe(true)
})

it.each([
  ['Alt+Shift+U', { key: 'U', code: 'KeyU', altKey: true, shiftKey: true }, 'UNION'],
  ['Alt+Shift+S', { key: 'S', code: 'KeyS', altKey: true, shiftKey: true }, 'SUBTRACT'],
  ['Alt+Shift+I', { key: 'I', code: 'KeyI', altKey: true, shiftKey: true }, 'INTERSECT'],
  ['Alt+Shift+E', { key: 'E', code: 'KeyE', altKey: true, shiftKey: true }, 'EXCLUDE'],
])('%s, the shortcut the menu shows, runs its boolean operation on two shapes', (_name, init, operation) => {
  const { store, id } = setup()
  const other = store.graph.createNode('ELLIPSE', store.state.currentPageId, { x: 5, width: 10, height: 10 }).id
  store.setSelectedIds(new Set([id, other]))
  const run = vi.spyOn(store.selectionActions, 'booleanOperationSelected')
  // The test DOM reports AltGraph whenever Alt is held; a keyboard with Alt alone does not.
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init })
  Object.defineProperty(event, 'getModifierState', { value: () => false })
  window.dispatchEvent(event)
  expect(run.mock.calls).toEqual([[operation]])
})
