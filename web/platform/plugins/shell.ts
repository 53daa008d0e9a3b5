// The shell plugin of the desktop host: starts a helper program of the shell scope by name, streams
// its output and reports its end. Output comes as lines of text, or as byte chunks with `encoding: 'raw'`.
import { invoke, listen } from '../host/host'

export const SHELL_PROCESS_EVENT = 'shell-process'

export interface ExitStatus {
  code: number | null
  signal: number | null
}

export interface SpawnOptions<Output> {
  cwd?: string
  /** Added to the program's inherited environment. */
  env?: Record<string, string>
  onStdout?: (data: Output) => void
  onStderr?: (data: Output) => void
  /** Once, after all output was delivered. */
  onClose?: (status: ExitStatus) => void
  onError?: (message: string) => void
}

export interface Child {
  readonly id: number
  write(data: string | Uint8Array): Promise<void>
  kill(): Promise<void>
}

interface ProcessEvent {
  id: number
  event: 'stdout' | 'stderr' | 'terminated' | 'error'
  data: unknown
}

function isProcessEvent(payload: unknown): payload is ProcessEvent {
  const value = payload as { id?: unknown; event?: unknown } | null
  return typeof value?.id === 'number' && typeof value.event === 'string'
}

async function start<Output>(
  program: string,
  args: string[],
  options: SpawnOptions<Output>,
  encoding: 'utf-8' | 'raw',
  output: (data: unknown) => Output,
): Promise<Child> {
  let id: number | undefined
  // Events may overtake the spawn's answer; they wait here until the id is known.
  const early: ProcessEvent[] = []
  const deliver = (event: ProcessEvent) => {
    if (event.event === 'stdout') options.onStdout?.(output(event.data))
    else if (event.event === 'stderr') options.onStderr?.(output(event.data))
    else if (event.event === 'error') options.onError?.(String(event.data))
    else {
      stop()
      options.onClose?.(event.data as ExitStatus)
    }
  }
  const stop = listen(SHELL_PROCESS_EVENT, (payload) => {
    if (!isProcessEvent(payload)) return
    if (id === undefined) early.push(payload)
    else if (payload.id === id) deliver(payload)
  })
  try {
    id = await invoke<number>('plugin:shell|spawn', { program, args, cwd: options.cwd, env: options.env, encoding })
  } catch (error) {
    stop()
    throw error
  }
  const childId = id
  for (const event of early.splice(0)) if (event.id === childId) deliver(event)
  return {
    id: childId,
    write: async (data) =>
      void (await invoke('plugin:shell|stdin_write', {
        id: childId,
        data: typeof data === 'string' ? data : Array.from(data),
      })),
    kill: async () => void (await invoke('plugin:shell|kill', { id: childId })),
  }
}

/** Starts `program` with its output as lines of text (line ends removed). */
export function spawn(program: string, args: string[] = [], options: SpawnOptions<string> = {}): Promise<Child> {
  return start(program, args, options, 'utf-8', (data) => String(data))
}

/** Starts `program` with its output as byte chunks as they arrive. */
export function spawnRaw(program: string, args: string[] = [], options: SpawnOptions<Uint8Array> = {}): Promise<Child> {
  return start(program, args, options, 'raw', (data) => Uint8Array.from(data as number[]))
}
