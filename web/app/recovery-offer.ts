// Until the recovery dialog exists, each snapshot left by an earlier session is offered in a toast
// with "Restore".
import type { TabsStore } from '../model/editor/tabs/tabs-store'
import { errorMessage } from '../platform/error-message'
import { notificationsMessages } from '../workspace/messages/namespaces/notifications'
import { toast } from './toasts/toast-queue'

export async function offerRecoverySnapshots(tabs: TabsStore): Promise<void> {
  const messages = notificationsMessages.get()
  for (const snapshot of await tabs.listRecoverySnapshots()) {
    const restore = () =>
      tabs.restoreRecoverySnapshot(snapshot.id).catch((error: unknown) => {
        console.error('[Recovery] Restoring a snapshot failed:', error)
        toast.error(messages.openFileFailed({ name: snapshot.documentName, error: errorMessage(error) }))
      })
    toast.info(messages.recoveryAvailable({ name: snapshot.documentName }), { label: messages.restore, run: restore })
  }
}
