// How documents on disk speak to the user: toasts, and the browser's prompt for a download name.
import type { DocumentNotices } from '../files/documents/document-notices'
import { errorMessage } from '../platform/error-message'
import { notificationsMessages } from '../workspace/messages/namespaces/notifications'
import { toast } from './toasts/toast-queue'

const messages = () => notificationsMessages.get()

export const documentNotices: DocumentNotices = {
  fileChangedOnDisk(name, reload) {
    toast.warning(messages().fileChangedOnDisk({ name }), { label: messages().reload, run: reload })
  },
  autosaveFailed(name, error) {
    toast.warning(messages().autosaveFailed({ name, error: errorMessage(error) }))
  },
  openFailed(name, error) {
    toast.error(messages().openFileFailed({ name, error: errorMessage(error) }))
  },
  promptSaveAsName: (preset) => window.prompt(messages().saveAsPrompt, preset),
}
