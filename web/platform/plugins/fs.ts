// The file-system plugin of the desktop host. Paths are absolute, or relative to `baseDir`; the host
// checks each against its permission policy and answers "forbidden path: …" for the rest.
import { invoke, listen } from '../host/host'
import { byteArgument } from '../host/byte-argument'

export type BaseDir = 'AppLocalData' | 'LocalData' | 'Home' | 'Runtime'

export interface PathOptions {
  baseDir?: BaseDir
}

export interface RecursiveOptions extends PathOptions {
  recursive?: boolean
}

export interface FileInfo {
  isFile: boolean
  isDirectory: boolean
  isSymlink: boolean
  size: number
  /** Modification time in milliseconds since the epoch. */
  mtime: number
  atime: number
  mode: number
  readonly: boolean
}

export type SeekOrigin = 'start' | 'current' | 'end'

/** A read-only handle for partial reads; close it when done. */
export interface FileHandle {
  readonly rid: number
  stat(): Promise<FileInfo>
  /** Moves the position and answers the new one. */
  seek(offset: number, origin: SeekOrigin): Promise<number>
  /** Up to `length` bytes from the position; fewer at the end of the file. */
  read(length: number): Promise<Uint8Array>
  close(): Promise<void>
}

export interface WatchEvent {
  paths: string[]
  type: { modify: { kind: string } } | { remove: { kind: string } }
}

export interface WatchOptions {
  /** Changes are reported once the path has been quiet this long. */
  delayMs?: number
}

export const FS_WATCH_EVENT = 'fs-watch'

const bytesOf = (answer: unknown) => new Uint8Array(answer as ArrayBuffer)

export async function readFile(path: string, options: PathOptions = {}): Promise<Uint8Array> {
  return bytesOf(await invoke('plugin:fs|read_file', { path, ...options }))
}

export function readTextFile(path: string, options: PathOptions = {}): Promise<string> {
  return invoke<string>('plugin:fs|read_text_file', { path, ...options })
}

/** Replaces the whole file at once: a failed write leaves the old file as it was. */
export async function writeFile(path: string, data: Uint8Array, options: PathOptions = {}): Promise<void> {
  await invoke('plugin:fs|write_file', { path, data: byteArgument(data), ...options })
}

export async function exists(path: string, options: PathOptions = {}): Promise<boolean> {
  return (await invoke<boolean>('plugin:fs|exists', { path, ...options })) === true
}

export async function mkdir(path: string, options: RecursiveOptions = {}): Promise<void> {
  await invoke('plugin:fs|mkdir', { path, ...options })
}

export async function remove(path: string, options: RecursiveOptions = {}): Promise<void> {
  await invoke('plugin:fs|remove', { path, ...options })
}

export function stat(path: string, options: PathOptions = {}): Promise<FileInfo> {
  return invoke<FileInfo>('plugin:fs|stat', { path, ...options })
}

export async function open(path: string, options: PathOptions = {}): Promise<FileHandle> {
  const rid = await invoke<number>('plugin:fs|open', { path, read: true, ...options })
  return {
    rid,
    stat: () => invoke<FileInfo>('plugin:fs|fstat', { rid }),
    seek: (offset, whence) => invoke<number>('plugin:fs|seek', { rid, offset, whence }),
    read: async (len) => bytesOf(await invoke('plugin:fs|read', { rid, len })),
    close: async () => void (await invoke('plugin:resources|close', { rid })),
  }
}

function isWatchPayload(payload: unknown): payload is WatchEvent & { id: number } {
  const value = payload as { id?: unknown; paths?: unknown; type?: unknown } | null
  return typeof value?.id === 'number' && Array.isArray(value.paths) && typeof value.type === 'object'
}

/** Watches a file or folder; answers the function that stops watching. */
export async function watch(
  path: string,
  onChange: (event: WatchEvent) => void,
  options: WatchOptions & PathOptions = {},
): Promise<() => Promise<void>> {
  let id: number | undefined
  const stopListening = listen(FS_WATCH_EVENT, (payload) => {
    if (!isWatchPayload(payload) || payload.id !== id) return
    onChange({ paths: payload.paths, type: payload.type })
  })
  try {
    id = await invoke<number>('plugin:fs|watch', { path, delayMs: options.delayMs ?? 500, baseDir: options.baseDir })
  } catch (error) {
    stopListening()
    throw error
  }
  const watchId = id
  return async () => {
    stopListening()
    await invoke('plugin:fs|unwatch', { id: watchId })
  }
}
