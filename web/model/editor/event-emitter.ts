// eslint-disable-next-line @typescript-eslint/no-explicit-any
type Handler = (...args: any[]) => void
type EventMap = { [name: string]: Handler }

export type HandlerErrorReporter = (eventName: string, error: unknown) => void

export interface IsolatedEmitter<Events extends EventMap> {
  on<K extends keyof Events & string>(name: K, handler: Events[K]): () => void
  emit<K extends keyof Events & string>(name: K, ...args: Parameters<Events[K]>): void
}

export function reportHandlerErrorToConsole(area: string): HandlerErrorReporter {
  return (eventName, error) => console.error(`[${area}] A handler of "${eventName}" failed:`, error)
}

/**
 * A multicast emitter whose handlers run in registration order, each isolated: one that throws is
 * reported and the others still run, so a faulty listener never aborts the edit that emitted the
 * event half-way. Handlers added or removed during an emit take effect from the next emit. With
 * `names`, only those events can be subscribed; other names get an unsubscribe that does nothing.
 */
export function createIsolatedEmitter<Events extends EventMap>(
  reportError: HandlerErrorReporter,
  names?: readonly (keyof Events & string)[],
): IsolatedEmitter<Events> {
  const handlers = new Map<string, Handler[]>()
  const known = names ? new Set<string>(names) : null
  return {
    on(name, handler) {
      if (known && !known.has(name)) return () => {}
      handlers.set(name, [...(handlers.get(name) ?? []), handler])
      return () => {
        const list = handlers.get(name) ?? []
        const index = list.indexOf(handler)
        if (index >= 0) handlers.set(name, list.filter((_, k) => k !== index))
      }
    },
    emit(name, ...args) {
      for (const handler of handlers.get(name) ?? []) {
        try {
          handler(...args)
        } catch (error) {
          reportError(name, error)
        }
      }
    },
  }
}
