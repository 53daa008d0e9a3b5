// The toolbar's entries in order; an entry with a flyout offers those tools in its drop-down.
import type { ToolName } from '../../model/editor/editor-state'

export interface ToolEntry {
  key: ToolName
  label: string
  shortcut: string
  flyout?: ToolName[]
}

export const TOOLBAR_TOOLS: readonly ToolEntry[] = [
  { key: 'SELECT', label: 'Move', shortcut: 'V' },
  { key: 'FRAME', label: 'Frame', shortcut: 'F', flyout: ['FRAME', 'SECTION'] },
  { key: 'RECTANGLE', label: 'Rectangle', shortcut: 'R', flyout: ['RECTANGLE', 'LINE', 'ELLIPSE', 'POLYGON', 'STAR'] },
  { key: 'PEN', label: 'Pen', shortcut: 'P' },
  { key: 'TEXT', label: 'Text', shortcut: 'T' },
  { key: 'HAND', label: 'Hand', shortcut: 'H' },
]
