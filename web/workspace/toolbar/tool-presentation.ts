// How each tool is shown: its icon, its translated label and the shortcut text beside it in menus.
import { Circle, Frame, Hand, Hash, Minus, MousePointer2, PenTool, Square, Star, Triangle, Type } from 'lucide-vue-next'
import type { Component } from 'vue'
import { activeKeyForTool } from '../../controls/toolbar/use-toolbar-categories'
import type { ToolName } from '../../model/editor/editor-state'
import type { toolbarMessages } from '../messages/namespaces/toolbar'

type ToolbarTexts = ReturnType<typeof toolbarMessages.get>

interface ToolLook {
  icon: Component
  label: keyof ToolbarTexts
  shortcut?: string
}

export const TOOL_LOOKS: Partial<Record<ToolName, ToolLook>> = {
  SELECT: { icon: MousePointer2, label: 'move', shortcut: 'V' },
  FRAME: { icon: Frame, label: 'frame', shortcut: 'F' },
  SECTION: { icon: Hash, label: 'section', shortcut: 'S' },
  RECTANGLE: { icon: Square, label: 'rectangle', shortcut: 'R' },
  ELLIPSE: { icon: Circle, label: 'ellipse', shortcut: 'O' },
  LINE: { icon: Minus, label: 'line', shortcut: 'L' },
  POLYGON: { icon: Triangle, label: 'polygon' },
  STAR: { icon: Star, label: 'star' },
  PEN: { icon: PenTool, label: 'pen', shortcut: 'P' },
  TEXT: { icon: Type, label: 'text', shortcut: 'T' },
  HAND: { icon: Hand, label: 'hand', shortcut: 'H' },
}

export function toolLabel(texts: ToolbarTexts, tool: ToolName): string {
  const key = TOOL_LOOKS[tool]?.label
  return key ? (texts[key] as string) : tool
}

export function toolIcon(tool: ToolName): Component {
  return TOOL_LOOKS[tool]?.icon ?? Square
}

/** The tool a bar entry shows: the active one when it is in its flyout, else the flyout's last choice, else its own. */
export function currentToolOf(tool: { key: ToolName; flyout?: readonly ToolName[] }, active: ToolName, choices: Partial<Record<ToolName, ToolName>>): ToolName {
  return activeKeyForTool(tool, active, choices as Record<string, string>) as ToolName
}
