// A stand-in for the native host with the same interface, for unit and browser tests.
import { HOST_BRIDGE_KEY, type HostBridge, type HostEventHandler } from './host'

export type FakeCommand = (args: Record<string, unknown>) => unknown

export interface FakeHost extends HostBridge {
  /** Answers `command` with `fn`; a thrown value becomes the command's error. */
  handle(command: string, fn: FakeCommand): void
  /** Delivers a native event to every listener. */
  emit(event: string, payload?: unknown): void
  /** Every call made so far, in order. */
  readonly calls: { command: string; args: Record<string, unknown> }[]
  /** Removes the fake from the global scope. */
  uninstall(): void
}

export function installFakeHost(target: { [HOST_BRIDGE_KEY]?: HostBridge } = globalThis as never): FakeHost {
  const commands = new Map<string, FakeCommand>()
  const listeners = new Map<string, Set<HostEventHandler>>()
  const calls: FakeHost['calls'] = []

  const host: FakeHost = {
    calls,
    async invoke(command, args = {}) {
      calls.push({ command, args })
      const fn = commands.get(command)
      if (!fn) throw `Command ${command} not found`
      return fn(args)
    },
    listen(event, handler) {
      let set = listeners.get(event)
      if (!set) listeners.set(event, (set = new Set()))
      set.add(handler)
      return () => set.delete(handler)
    },
    handle(command, fn) {
      commands.set(command, fn)
    },
    emit(event, payload = null) {
      for (const handler of [...(listeners.get(event) ?? [])]) handler(payload)
    },
    uninstall() {
      delete target[HOST_BRIDGE_KEY]
    },
  }
  target[HOST_BRIDGE_KEY] = host
  return host
}
