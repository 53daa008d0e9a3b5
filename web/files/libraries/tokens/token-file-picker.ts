// Asking which token files to import: the native open dialog on the desktop, the browser's file
// picker elsewhere. Files come back as text only; cancelling gives none.
import { isDesktopHost } from '../../../platform/host/host'
import { open } from '../../../platform/plugins/dialog'
import { readFile } from '../../../platform/plugins/fs'
import type { TokenFile } from './import-design-tokens'

export const TOKEN_EXTENSIONS = ['css', 'scss', 'sass', 'less', 'json', 'js', 'ts', 'mjs', 'cjs']

type OpenFilePicker = (options: {
  multiple: boolean
  types: { description: string; accept: Record<string, string[]> }[]
}) => Promise<{ getFile(): Promise<File> }[]>

const isAbort = (error: unknown) => typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError'

export async function pickTokenFiles(): Promise<TokenFile[] | null> {
  if (isDesktopHost()) {
    const paths = await open({ multiple: true, title: 'Import design tokens', filters: [{ name: 'Design tokens', extensions: TOKEN_EXTENSIONS }] })
    if (!paths || paths.length === 0) return null
    return Promise.all(
      paths.map(async (path) => ({ name: path.split(/[/\\]/).filter(Boolean).pop() ?? path, text: new TextDecoder().decode(await readFile(path)) })),
    )
  }
  const picker = (globalThis as { showOpenFilePicker?: OpenFilePicker }).showOpenFilePicker
  if (!picker) return null
  try {
    const handles = await picker({ multiple: true, types: [{ description: 'Design tokens', accept: { 'text/plain': TOKEN_EXTENSIONS.map((extension) => `.${extension}`) } }] })
    return Promise.all(
      handles.map(async (handle) => {
        const file = await handle.getFile()
        return { name: file.name, text: await file.text() }
      }),
    )
  } catch (error) {
    if (isAbort(error)) return null
    throw error
  }
}
