/** Records a named performance mark with details; the renderer's trace marks are the real one. */
export type TraceMark = (name: string, detail?: Record<string, unknown>) => void
