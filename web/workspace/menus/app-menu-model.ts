// The application menu, described once for the native menu, the in-app menus and the palette.
export type PaletteIconName = 'download' | 'eye' | 'file' | 'folder-open' | 'layers' | 'pencil' | 'redo' | 'save' | 'settings' | 'type' | 'undo' | 'zoom-in' | 'zoom-out'

export interface AppMenuSeparator {
  type: 'separator'
}

export interface AppMenuItemEntry {
  id: string
  label: string
  shortcut?: string
  accelerator?: string
  command?: string
  checkbox?: boolean
  sub?: AppMenuEntry[]
  target?: 'native' | 'browser'
  handler?: 'shell'
  palette?: { icon: PaletteIconName; label?: string }
}

export type AppMenuEntry = AppMenuSeparator | AppMenuItemEntry

export interface AppMenuGroup {
  label: string
  paletteIcon: PaletteIconName
  items: AppMenuEntry[]
}

const separator: AppMenuSeparator = { type: 'separator' }
/** An entry that is a command of the registry under its own id. */
const command = (id: string, label: string): AppMenuItemEntry => ({ id, label, command: id })
const check = (id: string, label: string, more: Partial<AppMenuItemEntry> = {}): AppMenuItemEntry => ({ id, label, checkbox: true, ...more })
const shell = { handler: 'shell' } as const
const download = (label?: string) => ({ icon: 'download', label }) as const

export const appMenuModel: readonly AppMenuGroup[] = [
  {
    label: 'File',
    paletteIcon: 'file',
    items: [
      { id: 'new', label: 'New', shortcut: 'MOD+N' },
      { id: 'open', label: 'Open…', shortcut: 'MOD+O' },
      { id: 'open-recent', label: 'Open Recent', target: 'native' },
      { id: 'open-storage-workspace', label: 'Open Storage Workspace…', ...shell },
      { id: 'import-design-tokens', label: 'Import design tokens', ...shell, palette: download() },
      separator,
      { id: 'save', label: 'Save', shortcut: 'MOD+S' },
      { id: 'save-as', label: 'Save As…', shortcut: 'MOD+SHIFT+S' },
      separator,
      {
        id: 'export-selection',
        label: 'Export Selection',
        shortcut: 'MOD+SHIFT+E',
        palette: download(),
        sub: [
          { id: 'export-png', label: 'PNG', palette: download('exportSelectionAsPNG') },
          { id: 'export-svg', label: 'SVG', palette: download('exportSelectionAsSVG') },
          { id: 'export-pptx', label: 'PPTX', palette: download('exportSelectionAsPPTX') },
          { id: 'export-fig', label: '.fig', palette: download('exportSelectionAsFig') },
        ],
      },
      separator,
      check('autosave', 'Autosave'),
      { id: 'close', label: 'Close Tab', shortcut: 'MOD+W' },
    ],
  },
  {
    label: 'Edit',
    paletteIcon: 'pencil',
    items: [
      command('edit.undo', 'Undo'),
      command('edit.redo', 'Redo'),
      separator,
      { id: 'copy', label: 'Copy', shortcut: 'MOD+C' },
      { id: 'cut', label: 'Cut', shortcut: 'MOD+X' },
      { id: 'paste', label: 'Paste', shortcut: 'MOD+V' },
      { id: 'paste-to-replace', label: 'Paste to replace', shortcut: 'MOD+SHIFT+R' },
      command('selection.duplicate', 'Duplicate'),
      command('selection.delete', 'Delete'),
      { id: 'selection.rename', label: 'Rename Selection…', shortcut: 'MOD+R' },
      separator,
      command('selection.selectAll', 'Select All'),
      command('selection.selectInverse', 'Select Inverse'),
    ],
  },
  {
    label: 'View',
    paletteIcon: 'eye',
    items: [
      command('view.zoom100', 'Zoom to 100%'),
      command('view.zoomFit', 'Zoom to Fit'),
      command('view.zoomSelection', 'Zoom to Selection'),
      { id: 'zoom-in', label: 'Zoom In', shortcut: 'MOD+=' },
      { id: 'zoom-out', label: 'Zoom Out', shortcut: 'MOD+-' },
      separator,
      { id: 'view-split-right', label: 'Split Right' },
      { id: 'view-split-down', label: 'Split Down' },
      separator,
      check('view-rulers', 'Rulers'),
      check('view-multiplayer-cursors', 'Multiplayer Cursors'),
      separator,
      {
        id: 'theme',
        label: 'Theme',
        sub: [check('theme-light', 'Light', shell), check('theme-dark', 'Dark', shell), check('theme-auto', 'Auto', shell)],
      },
      { id: 'language', label: 'Language', target: 'browser' },
      separator,
      {
        id: 'preferences',
        label: 'Preferences',
        sub: [
          check('snap-geometry', 'Snap to Geometry', shell),
          check('snap-objects', 'Snap to Objects', shell),
          check('snap-pixel-grid', 'Snap to Pixel Grid', shell),
          separator,
          { id: 'settings', label: 'Settings…', shortcut: 'MOD+,', accelerator: 'CmdOrCtrl+,', ...shell },
        ],
      },
      separator,
      { id: 'toggle-ui', label: 'Toggle UI', shortcut: 'MOD+\\' },
      separator,
      check('profiler', 'Profiler', { target: 'browser' }),
      { id: 'dev-tools', label: 'Developer Tools', accelerator: 'CmdOrCtrl+Alt+I', target: 'native' },
    ],
  },
  {
    label: 'Object',
    paletteIcon: 'layers',
    items: [
      command('selection.group', 'Group Selection'),
      command('selection.frameSelection', 'Frame Selection'),
      command('selection.ungroup', 'Ungroup Selection'),
      separator,
      command('selection.toggleMask', 'Use as Mask'),
      command('selection.toggleVisibility', 'Show/Hide'),
      command('selection.toggleLock', 'Lock/Unlock'),
      separator,
      command('selection.flipHorizontal', 'Flip Horizontal'),
      command('selection.flipVertical', 'Flip Vertical'),
      separator,
      command('selection.booleanUnion', 'Union selection'),
      command('selection.booleanSubtract', 'Subtract selection'),
      command('selection.booleanIntersect', 'Intersect selection'),
      command('selection.booleanExclude', 'Exclude selection'),
      command('selection.flatten', 'Flatten'),
      command('selection.outlineText', 'Outline text'),
      command('selection.outlineStroke', 'Outline stroke'),
      separator,
      command('selection.createComponent', 'Create Component'),
      command('selection.createComponentSet', 'Create Component Set'),
      command('selection.createInstance', 'Create Instance'),
      command('selection.goToMainComponent', 'Go to Main Component'),
      command('selection.detachInstance', 'Detach Instance'),
      separator,
      { ...command('selection.moveToPage', 'Move to Page'), target: 'browser' },
      command('selection.bringForward', 'Bring Forward'),
      command('selection.bringToFront', 'Bring to Front'),
      command('selection.sendBackward', 'Send Backward'),
      command('selection.sendToBack', 'Send to Back'),
    ],
  },
  {
    label: 'Text',
    paletteIcon: 'type',
    items: [
      { id: 'text.bold', label: 'Bold', shortcut: 'MOD+B' },
      { id: 'text.italic', label: 'Italic', shortcut: 'MOD+I' },
      { id: 'text.underline', label: 'Underline', shortcut: 'MOD+U' },
    ],
  },
  {
    label: 'Arrange',
    paletteIcon: 'layers',
    items: [
      command('selection.wrapInAutoLayout', 'Wrap in Auto Layout'),
      separator,
      { id: 'arrange.align-left', label: 'Align Left', shortcut: 'ALT+A' },
      { id: 'arrange.align-center', label: 'Align Center', shortcut: 'ALT+H' },
      { id: 'arrange.align-right', label: 'Align Right', shortcut: 'ALT+D' },
      separator,
      { id: 'arrange.align-top', label: 'Align Top', shortcut: 'ALT+W' },
      { id: 'arrange.align-middle', label: 'Align Middle', shortcut: 'ALT+V' },
      { id: 'arrange.align-bottom', label: 'Align Bottom', shortcut: 'ALT+S' },
      separator,
      command('selection.distributeHorizontal', 'Distribute Horizontal Spacing'),
      command('selection.distributeVertical', 'Distribute Vertical Spacing'),
    ],
  },
]

function* walk(entries: readonly AppMenuEntry[]): Generator<AppMenuItemEntry> {
  for (const entry of entries) {
    if ('type' in entry) continue
    yield entry
    if (entry.sub) yield* walk(entry.sub)
  }
}

/** Every entry of the model at any depth, groups in order, depth first. */
export function allMenuEntries(): AppMenuItemEntry[] {
  return appMenuModel.flatMap((group) => [...walk(group.items)])
}

/** Ids the shell dispatcher answers (one, check-updates, no menu holds). */
export const SHELL_MENU_IDS: ReadonlySet<string> = new Set([...allMenuEntries().filter((entry) => entry.handler === 'shell').map((entry) => entry.id), 'check-updates'])

export const COMMAND_MENU_IDS: ReadonlySet<string> = new Set(allMenuEntries().flatMap((entry) => entry.command ?? []))
