/** What documents on disk tell the user; the application shows them as toasts and prompts in its own words. */
export interface DocumentNotices {
  /** The file changed on disk while the document has unsaved changes; `reload` replaces them. */
  fileChangedOnDisk(documentName: string, reload: () => void): void
  /** Only the first autosave failure of a document is shown. */
  autosaveFailed(documentName: string, error: unknown): void
  openFailed(documentName: string, error: unknown): void
  /** Asks for a file name to download under; null when the user declined. */
  promptSaveAsName(preset: string): string | null
}
