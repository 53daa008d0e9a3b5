/** One file to save, as the user will see it offered. */
export interface FileToSave {
  data: Uint8Array
  fileName: string
  /** The format's label, naming the dialog's filter. */
  label: string
  /** With its leading dot: ".png". */
  extension: string
  mimeType: string
}

/**
 * Saves exported bytes where the user says: on the desktop the save dialog and a file write, in a
 * browser the save picker or a download. A cancelled dialog or picker ends quietly; other failures reject.
 */
export interface FileSaver {
  saveFile(file: FileToSave): Promise<void>
}
