// Opening a document named by its path on the desktop: the open-file queue and the open dialog.
import { errorMessage } from '../platform/error-message'
import type { TabsStore } from '../model/editor/tabs/tabs-store'
import { formatRegistry } from '../files/format-registry'
import { readFile } from '../platform/plugins/fs'
import { notificationsMessages } from '../workspace/messages/namespaces/notifications'
import { toast } from './toasts/toast-queue'

const HTML_NAME = /\.(html?|xhtml)$/i

function lastSegment(path: string): string {
  return path.split(/[/\\]/).filter(Boolean).pop() ?? path
}

export function isOpenableName(name: string): boolean {
  return formatRegistry.findReader(name) !== undefined || HTML_NAME.test(name)
}

/** Reads the file at the path and opens it in a tab, with the path as its identity. */
export async function openDocumentPath(tabs: TabsStore, path: string): Promise<void> {
  const name = lastSegment(path)
  if (!isOpenableName(name)) throw new Error(`Unsupported document format: ${path}`)
  const bytes = await readFile(path)
  await tabs.openFileInNewTab(new File([bytes as BlobPart], name), null, path)
}

/** As `openDocumentPath`, with a failure shown to the user instead of thrown. */
export async function openDocumentPathOrReport(tabs: TabsStore, path: string): Promise<void> {
  try {
    await openDocumentPath(tabs, path)
  } catch (error) {
    const name = lastSegment(path)
    console.error(`Failed to open ${name}:`, error)
    toast.error(notificationsMessages.get().openFileFailed({ name, error: errorMessage(error) }))
  }
}
