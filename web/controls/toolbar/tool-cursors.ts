// The canvas cursor of each tool.

const CURSORS: Readonly<Record<string, string>> = {
  SELECT: 'default',
  FRAME: 'crosshair',
  SECTION: 'crosshair',
  RECTANGLE: 'crosshair',
  ELLIPSE: 'crosshair',
  LINE: 'crosshair',
  POLYGON: 'crosshair',
  STAR: 'crosshair',
  PEN: 'crosshair',
  TEXT: 'text',
  HAND: 'grab',
}

export function cursorForTool(tool: string, override?: string | null): string {
  return override || (Object.hasOwn(CURSORS, tool) ? (CURSORS[tool] as string) : 'default')
}
