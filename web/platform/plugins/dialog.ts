// The dialog plugin of the desktop host: the system's open and save dialogs and message boxes. Paths
// the user picks become readable and writable through the file-system plugin.
import { invoke } from '../host/host'

export interface DialogFilter {
  name: string
  /** Without the dot: ['fig', 'pen']. */
  extensions: string[]
}

export interface SaveDialogOptions {
  title?: string
  filters?: DialogFilter[]
  defaultPath?: string
}

export interface OpenDialogOptions extends SaveDialogOptions {
  multiple?: boolean
  directory?: boolean
}

export type MessageKind = 'info' | 'warning' | 'error'

export interface MessageOptions {
  title?: string
  kind?: MessageKind
  buttons?: 'Ok' | 'OkCancel' | 'YesNo'
  okLabel?: string
  cancelLabel?: string
}

/** The picked path (a list with `multiple`), or null when the dialog was cancelled. */
export function open(options: OpenDialogOptions & { multiple: true }): Promise<string[] | null>
export function open(options?: OpenDialogOptions): Promise<string | null>
export function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return invoke<string | string[] | null>('plugin:dialog|open', { ...options })
}

export function save(options: SaveDialogOptions = {}): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|save', { ...options })
}

/** Shows a message; answers true when the user chose OK (or Yes). */
export async function message(text: string, options: MessageOptions = {}): Promise<boolean> {
  return (await invoke<boolean>('plugin:dialog|message', { message: text, ...options })) === true
}

export function confirm(text: string, options: Omit<MessageOptions, 'buttons'> = {}): Promise<boolean> {
  return message(text, { ...options, buttons: 'OkCancel' })
}
