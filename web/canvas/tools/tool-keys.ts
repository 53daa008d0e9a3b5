// Which key picks which tool, and which tools draw a node of their own type.
import type { ToolName } from '../../model/editor/editor-state'
import type { SceneNodeType } from '../../model/graph/nodes/node-types'

export const TOOL_KEYS: Readonly<Record<string, ToolName>> = {
  KeyV: 'SELECT',
  KeyF: 'FRAME',
  KeyS: 'SECTION',
  KeyR: 'RECTANGLE',
  KeyO: 'ELLIPSE',
  KeyL: 'LINE',
  KeyT: 'TEXT',
  KeyP: 'PEN',
  KeyH: 'HAND',
}

export type ShapeTool = Extract<ToolName, SceneNodeType>

const SHAPE_TOOLS: ReadonlySet<string> = new Set<ShapeTool>(['FRAME', 'SECTION', 'RECTANGLE', 'ELLIPSE', 'LINE', 'POLYGON', 'STAR', 'TEXT'])

export function isShapeTool(tool: ToolName): tool is ShapeTool {
  return SHAPE_TOOLS.has(tool)
}
