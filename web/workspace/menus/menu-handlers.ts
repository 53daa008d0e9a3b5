// What the menu ids that are not registry commands do to the active document.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { ThemeSetting } from '../theme/apply-theme'
import { CLIPBOARD_MENU_ACTIONS } from '../commands/clipboard-commands'
import { TEXT_FORMAT_HANDLERS } from './text-format'
import { SNAPPING_MENU_KEYS, toggleSnappingMenuItem } from './snapping-preference'
import { openSettings } from '../settings/settings-dialog-state'

export interface MenuDocuments {
  createTab(): void
  openFile(): void
  closeActiveTab(): void
}

export interface MenuHandlerContext {
  store: EditorStore
  stores: readonly EditorStore[]
  setTheme(theme: ThemeSetting): void
}

type Handler = (context: MenuHandlerContext) => void

const zoomAtCentre = (step: number): Handler => ({ store }) => store.applyZoom(step, window.innerWidth / 2, window.innerHeight / 2)
const exportAs = (format: string): Handler => ({ store }) => {
  if (store.state.selectedIds.size > 0) void store.exportSelection(1, format)
}
const align = (axis: 'horizontal' | 'vertical', alignment: 'min' | 'center' | 'max'): Handler => ({ store }) =>
  store.vectors.nodeEditAlignVertices(axis, alignment) || store.arrangement.alignNodes([...store.state.selectedIds], axis, alignment)

/** Shared by the native menu and the in-app menus. */
export const viewMenuHandlers: Readonly<Record<string, Handler>> = {
  'zoom-in': zoomAtCentre(-100),
  'zoom-out': zoomAtCentre(100),
  'view-rulers': ({ store }) => {
    store.state.showRulers = !store.state.showRulers
    store.requestRepaint()
  },
  'view-multiplayer-cursors': ({ store }) => {
    store.state.showRemoteCursors = !store.state.showRemoteCursors
    store.requestRepaint()
  },
  'toggle-ui': ({ store }) => void (store.state.showUI = !store.state.showUI),
  settings: () => openSettings(),
  'theme-light': ({ setTheme }) => setTheme('light'),
  'theme-dark': ({ setTheme }) => setTheme('dark'),
  'theme-auto': ({ setTheme }) => setTheme('auto'),
  ...Object.fromEntries(Object.keys(SNAPPING_MENU_KEYS).map((id): [string, Handler] => [id, ({ stores }) => toggleSnappingMenuItem(id, stores)])),
  ...Object.fromEntries(Object.entries(TEXT_FORMAT_HANDLERS).map(([id, format]): [string, Handler] => [id, ({ store }) => format(store)])),
  'arrange.align-left': align('horizontal', 'min'),
  'arrange.align-center': align('horizontal', 'center'),
  'arrange.align-right': align('horizontal', 'max'),
  'arrange.align-top': align('vertical', 'min'),
  'arrange.align-middle': align('vertical', 'center'),
  'arrange.align-bottom': align('vertical', 'max'),
}

/** The ids that act on the tabs rather than on one document. */
export function tabMenuHandlers(documents: MenuDocuments): Readonly<Record<string, () => void>> {
  return { new: documents.createTab, open: documents.openFile, close: documents.closeActiveTab }
}

export const editorMenuHandlers: Readonly<Record<string, Handler>> = {
  save: ({ store }) => void store.saveFigFile(),
  'save-as': ({ store }) => void store.saveFigFileAs(),
  'export-selection': exportAs('png'),
  'export-png': exportAs('png'),
  'export-svg': exportAs('svg'),
  'export-pptx': exportAs('pptx'),
  'export-fig': exportAs('fig'),
  autosave: ({ store }) => void (store.state.autosaveEnabled = !store.state.autosaveEnabled),
  ...Object.fromEntries(Object.entries(CLIPBOARD_MENU_ACTIONS).map(([id, action]): [string, Handler] => [id, ({ store }) => action(store)])),
}
