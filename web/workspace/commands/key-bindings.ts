// The workspace's key-binding table: tool letters, command keys, document keys and opacity digits.
import type { ToolName } from '../../model/editor/editor-state'
import { isDesktopHost } from '../../platform/host/host'
import { menuShortcutBinding } from '../menus/menu-shortcuts'
import { openSettings } from '../settings/settings-dialog-state'
import { COMMAND_SHORTCUTS } from './command-shortcuts'
import type { KeyActions } from './key-actions'

export interface KeyBinding {
  id: string
  keys: readonly string[]
  run: (event: KeyboardEvent) => void
  global?: boolean
  shouldPreventDefault?: (event: KeyboardEvent) => boolean
}

export interface DocumentKeys {
  save(): void
  saveAs(): void
  openFile(): void
  closeActiveTab(): void
  createTab(): void
}

export interface KeyBindingContext {
  runCommand(id: string): void
  setTool(tool: ToolName): void
  typeOpacityDigit(digit: string): void
  actions: KeyActions
  documents: DocumentKeys
}

const TOOL_LETTERS: readonly [string, ToolName][] = [
  ['KeyV', 'SELECT'],
  ['KeyF', 'FRAME'],
  ['KeyS', 'SECTION'],
  ['KeyR', 'RECTANGLE'],
  ['KeyO', 'ELLIPSE'],
  ['KeyL', 'LINE'],
  ['KeyT', 'TEXT'],
  ['KeyP', 'PEN'],
  ['KeyH', 'HAND'],
]

/** Command rows in registration order; their keys come from the command shortcut table. */
const COMMAND_ROWS_BEFORE = [
  'selection.createComponent',
  'selection.detachInstance',
  'selection.createComponentSet',
  'selection.toggleMask',
  'selection.toggleVisibility',
  'selection.toggleLock',
  'selection.flipHorizontal',
  'selection.flipVertical',
]
const COMMAND_ROWS_MIDDLE = [
  'edit.undo',
  'view.zoom100',
  'view.zoomFit',
  'view.zoomSelection',
  'selection.duplicate',
  'selection.selectAll',
  'selection.selectInverse',
]
const DESKTOP_CLIPBOARD_KEYS: readonly [string, string][] = [
  ['copy', '$mod+KeyC'],
  ['cut', '$mod+KeyX'],
  ['paste', '$mod+KeyV'],
]
const STACKING_ROWS = ['selection.bringForward', 'selection.bringToFront', 'selection.sendBackward', 'selection.sendToBack']
const BOOLEAN_ROWS = ['selection.booleanUnion', 'selection.booleanSubtract', 'selection.booleanIntersect', 'selection.booleanExclude']

const menuKeys = (menuId: string, fallback?: string) => [menuShortcutBinding(menuId) ?? fallback].filter((keys) => keys !== undefined)
const hasModifier = (event: KeyboardEvent) => event.ctrlKey || event.metaKey || event.altKey || event.shiftKey

export function workspaceKeyBindings(context: KeyBindingContext): KeyBinding[] {
  const { runCommand, actions, documents } = context
  const commandRow = (id: string): KeyBinding => ({ id, keys: COMMAND_SHORTCUTS[id]?.keybinding ?? [], run: () => runCommand(id) })
  return [
    ...TOOL_LETTERS.map(([code, tool]): KeyBinding => ({ id: `tool-${tool}`, keys: [code], run: () => context.setTool(tool) })),
    ...COMMAND_ROWS_BEFORE.map(commandRow),
    { id: 'export-selection-png', keys: menuKeys('export-selection', '$mod+Shift+KeyE'), run: actions.exportSelectionAsPng },
    { id: 'save-as', keys: menuKeys('save-as', '$mod+Shift+KeyS'), run: documents.saveAs },
    commandRow('selection.ungroup'),
    commandRow('edit.redo'),
    { id: 'toggle-ui', keys: menuKeys('toggle-ui', '$mod+Backslash'), run: actions.toggleInterface },
    { id: 'open-settings', keys: menuKeys('settings', '$mod+Comma'), run: () => openSettings(), global: true },
    { id: 'close-tab', keys: menuKeys('close', '$mod+KeyW'), run: documents.closeActiveTab },
    { id: 'new-tab', keys: ['$mod+KeyN', '$mod+KeyT'], run: documents.createTab },
    ...COMMAND_ROWS_MIDDLE.map(commandRow),
    { id: 'save', keys: menuKeys('save', '$mod+KeyS'), run: documents.save },
    { id: 'open-file', keys: menuKeys('open', '$mod+KeyO'), run: documents.openFile },
    commandRow('selection.group'),
    // The page keeps Ctrl+B from the browser, and so from the desktop's menu accelerator: the page formats itself.
    ...['text.bold', 'text.italic', 'text.underline'].map((id): KeyBinding => ({ id, keys: menuKeys(id), run: () => actions.formatText(id) })),
    // The desktop's web view sends no copy or paste event without selected page text: there the page takes the keys.
    ...(isDesktopHost() ? DESKTOP_CLIPBOARD_KEYS : []).map(([id, keys]): KeyBinding => ({ id, keys: [keys], run: () => actions.clipboard(id) })),
    { id: 'paste-to-replace', keys: menuKeys('paste-to-replace', '$mod+Shift+KeyR'), run: () => actions.clipboard('paste-to-replace') },
    { id: 'selection.rename', keys: menuKeys('selection.rename', '$mod+KeyR'), run: () => actions.clipboard('selection.rename') },
    { id: 'toggle-auto-layout', keys: ['Shift+KeyA'], run: actions.toggleAutoLayout },
    ...STACKING_ROWS.map(commandRow),
    // The menus show these shortcuts: each must do what its item does.
    ...BOOLEAN_ROWS.map(commandRow),
    commandRow('selection.flatten'),
    { id: 'delete-backspace', keys: ['Backspace'], run: actions.smartDelete },
    { id: 'delete', keys: ['Delete'], run: actions.smartDelete },
    { id: 'delete-alt', keys: ['Alt+Delete'], run: actions.breakOrDelete },
    { id: 'enter', keys: ['Enter'], run: actions.confirmOrEnterText },
    { id: 'escape', keys: ['Escape'], run: actions.escapeOrDeselect },
    ...Array.from({ length: 10 }, (_, digit): KeyBinding => ({
      id: `selection-opacity-${digit}`,
      keys: [String(digit)],
      run: () => context.typeOpacityDigit(String(digit)),
      shouldPreventDefault: (event) => !hasModifier(event),
    })),
  ]
}
