// Saving an export where the user says: the save dialog and a file write on the desktop; in a browser
// the save picker where there is one, else a download.
import type { FileSaver, FileToSave } from '../model/editor/services/file-saver'
import { isDesktopHost } from '../platform/host/host'
import { save } from '../platform/plugins/dialog'
import { writeFile } from '../platform/plugins/fs'
import { downloadBlob } from './download-blob'
import { isAbortError } from './is-abort-error'

interface WritableFile {
  write(data: Uint8Array): Promise<void>
  close(): Promise<void>
}

type SaveFilePicker = (options: {
  suggestedName: string
  types: { description: string; accept: Record<string, string[]> }[]
}) => Promise<{ createWritable(): Promise<WritableFile> }>

async function saveOnDesktop(file: FileToSave): Promise<void> {
  const path = await save({ defaultPath: file.fileName, filters: [{ name: file.label, extensions: [file.extension.replace(/^\./, '')] }] })
  if (path) await writeFile(path, file.data)
}

async function saveInBrowser(file: FileToSave): Promise<void> {
  const picker = (globalThis as { showSaveFilePicker?: SaveFilePicker }).showSaveFilePicker
  if (picker) {
    let handle: Awaited<ReturnType<SaveFilePicker>> | undefined
    try {
      handle = await picker({ suggestedName: file.fileName, types: [{ description: `${file.label} file`, accept: { [file.mimeType]: [file.extension] } }] })
    } catch (error) {
      if (isAbortError(error)) return
    }
    if (handle) {
      const writable = await handle.createWritable()
      await writable.write(file.data)
      await writable.close()
      return
    }
  }
  await downloadBlob(file.data, file.fileName, file.mimeType)
}

export const exportFileSaver: FileSaver = {
  saveFile: (file) => (isDesktopHost() ? saveOnDesktop(file) : saveInBrowser(file)),
}
