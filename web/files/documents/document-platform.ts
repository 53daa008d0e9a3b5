// What saving, watching and reloading use of the host: the desktop's file-system and dialog plugins,
// the browser's file handles, downloads and prompt. Tests pass their own.
import { isDesktopHost } from '../../platform/host/host'
import { save, type SaveDialogOptions } from '../../platform/plugins/dialog'
import { readFile, watch, writeFile, type WatchEvent } from '../../platform/plugins/fs'
import { downloadBlob } from '../download-blob'

/** The File System Access handle of a document, as far as it is used here. */
export interface DocumentFileHandle {
  name: string
  getFile(): Promise<File>
  createWritable(): Promise<{ write(data: Uint8Array): Promise<void>; close(): Promise<void> }>
  isSameEntry?(other: unknown): Promise<boolean>
}

export type SaveFilePicker = (options: {
  suggestedName: string
  types: { description: string; accept: Record<string, string[]> }[]
}) => Promise<DocumentFileHandle>

export interface DocumentPlatform {
  desktop: boolean
  readFile(path: string): Promise<Uint8Array>
  /** Replaces the whole file at once. */
  writeFile(path: string, data: Uint8Array): Promise<void>
  watch(path: string, onChange: (event: WatchEvent) => void, options: { delayMs: number }): Promise<() => Promise<void>>
  saveDialog(options: SaveDialogOptions): Promise<string | null>
  showSaveFilePicker?: SaveFilePicker
  /** True once the download really finished. */
  download(bytes: Uint8Array, name: string, mimeType: string): Promise<boolean>
  now(): number
}

export const documentPlatform: DocumentPlatform = {
  desktop: isDesktopHost(),
  readFile: (path) => readFile(path),
  writeFile: (path, data) => writeFile(path, data),
  watch,
  saveDialog: save,
  showSaveFilePicker: (globalThis as { showSaveFilePicker?: SaveFilePicker }).showSaveFilePicker,
  download: downloadBlob,
  now: () => Date.now(),
}
