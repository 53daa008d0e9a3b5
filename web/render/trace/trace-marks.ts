// Named performance marks of the renderer and the editor, for recordings and benchmarks. Without a listener
// a mark costs nothing.

export interface TraceMarkRecord {
  name: string
  timestamp: number
  detail: Record<string, unknown>
}

type TraceListener = (mark: TraceMarkRecord) => void

const listeners = new Set<TraceListener>()

export function traceMark(name: string, detail: Record<string, unknown> = {}): void {
  if (listeners.size === 0) return
  const mark: TraceMarkRecord = { name, timestamp: performance.now(), detail }
  try {
    performance.mark(`zavezadudove:${name}`, { detail })
  } catch {
    // A detail the browser cannot clone still reaches the listeners.
  }
  for (const listener of listeners) listener(mark)
}

export function subscribeTraceMarks(listener: TraceListener): () => void {
  listeners.add(listener)
  return () => void listeners.delete(listener)
}
