// Asking which documents to open: the native open dialog on the desktop, the browser's file
// picker where there is one, else a hidden file input.
import { isDesktopHost } from '../../platform/host/host'
import { open } from '../../platform/plugins/dialog'
import type { DocumentFileHandle } from './document-platform'
import { OPENABLE_EXTENSIONS } from './openable-names'
import { isAbortError } from '../is-abort-error'

export type ChosenDocument = { path: string } | { file: File; handle?: DocumentFileHandle }

type OpenFilePicker = (options: {
  multiple: boolean
  types: { description: string; accept: Record<string, string[]> }[]
}) => Promise<DocumentFileHandle[]>

const PICKER_TYPES = [
  {
    description: 'Design file',
    accept: {
      'application/octet-stream': ['.fig'],
      'application/json': ['.pen'],
      'text/html': ['.html', '.htm'],
      'application/xhtml+xml': ['.xhtml'],
      'text/plain': ['.pen'],
    },
  },
]

function pickWithInput(): Promise<File[]> {
  return new Promise((resolve) => {
    const input = document.createElement('input')
    input.type = 'file'
    input.multiple = true
    input.accept = OPENABLE_EXTENSIONS.map((extension) => `.${extension}`).join(',')
    input.style.display = 'none'
    input.addEventListener('change', () => {
      resolve([...(input.files ?? [])])
      input.remove()
    })
    input.addEventListener('cancel', () => {
      resolve([])
      input.remove()
    })
    document.body.append(input)
    input.click()
  })
}

/** The documents the user chose, in the order given; none when the dialog was cancelled. */
export async function chooseDocuments(): Promise<ChosenDocument[]> {
  if (isDesktopHost()) {
    const answer = await open({ multiple: true, filters: [{ name: 'Design file', extensions: OPENABLE_EXTENSIONS }] })
    const paths = answer === null ? [] : Array.isArray(answer) ? answer : [answer]
    return paths.map((path) => ({ path }))
  }
  const picker = (globalThis as { showOpenFilePicker?: OpenFilePicker }).showOpenFilePicker
  if (picker) {
    try {
      const handles = await picker({ multiple: true, types: PICKER_TYPES })
      const chosen: ChosenDocument[] = []
      for (const handle of handles) chosen.push({ file: await handle.getFile(), handle })
      return chosen
    } catch (error) {
      if (isAbortError(error)) return []
    }
  }
  return (await pickWithInput()).map((file) => ({ file }))
}
