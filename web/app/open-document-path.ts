// Opening documents into tabs from outside the editor: a path on the desktop (the open-file queue
// and the open dialog), the open dialog's files, and a web address (`window.zavezaDudove.openFile`).
import { errorMessage } from '../platform/error-message'
import type { TabsStore } from '../model/editor/tabs/tabs-store'
import { chooseDocuments } from '../files/documents/choose-documents'
import { isOpenableName } from '../files/documents/openable-names'
import { readFile } from '../platform/plugins/fs'
import { notificationsMessages } from '../workspace/messages/namespaces/notifications'
import { rememberLocalDocument } from '../workspace/recents/recent-documents'
import { toast } from './toasts/toast-queue'

function lastSegment(path: string): string {
  return path.split(/[/\\]/).filter(Boolean).pop() ?? path
}

function unsupported(name: string): Error {
  return new Error(`Unsupported document format: ${name}`)
}

/** Reads the file at the path and opens it in a tab, with the path as its identity. */
export async function openDocumentPath(tabs: TabsStore, path: string): Promise<void> {
  const name = lastSegment(path)
  if (!isOpenableName(name)) throw unsupported(path)
  const bytes = await readFile(path)
  await tabs.openFileInNewTab(new File([bytes as BlobPart], name), null, path)
  rememberLocalDocument(path)
}

export function reportOpenFailure(name: string, error: unknown): void {
  console.error(`Failed to open ${name}:`, error)
  toast.error(notificationsMessages.get().openFileFailed({ name, error: errorMessage(error) }))
}

/** As `openDocumentPath`, with a failure shown to the user instead of thrown. */
export async function openDocumentPathOrReport(tabs: TabsStore, path: string): Promise<void> {
  try {
    await openDocumentPath(tabs, path)
  } catch (error) {
    reportOpenFailure(lastSegment(path), error)
  }
}

/** The `open` action: asks for documents and opens each in turn; one failure does not stop the rest. */
export async function openDocumentDialog(tabs: TabsStore): Promise<void> {
  for (const chosen of await chooseDocuments()) {
    if ('path' in chosen) {
      await openDocumentPathOrReport(tabs, chosen.path)
      continue
    }
    try {
      if (!isOpenableName(chosen.file.name)) throw unsupported(chosen.file.name)
      await tabs.openFileInNewTab(chosen.file, chosen.handle ?? null)
    } catch (error) {
      reportOpenFailure(chosen.file.name, error)
    }
  }
}

/**
 * Fetches the document at the address (relative to the page) and opens it. The address only tells
 * the same document apart: the tab has no writable source, so Save asks where to save.
 */
export async function openDocumentAddress(tabs: TabsStore, address: string): Promise<void> {
  const url = new URL(address, window.location.href.split('#')[0])
  const name = decodeURIComponent(url.pathname.split('/').filter(Boolean).pop() ?? '') || 'file.fig'
  if (!isOpenableName(name)) throw unsupported(name)
  const response = await fetch(url.href)
  if (!response.ok) throw new Error(`Could not fetch ${url.href}: ${response.status}`)
  const blob = await response.blob()
  await tabs.openFileInNewTab(new File([blob], name, { type: blob.type }), null, url.href)
}
