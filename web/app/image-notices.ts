// How image placing and opening speak to the user: warning toasts in the interface's language.
import type { ImageNotices } from '../canvas/images/image-notices'
import { notificationsMessages } from '../workspace/messages/namespaces/notifications'
import { toast } from './toasts/toast-queue'

const messages = () => notificationsMessages.get()

export const appImageNotices: ImageNotices = {
  imagesTooLarge(names) {
    toast.warning(messages().imagesTooLarge({ names: names.join(', ') }))
  },
  imagesUnavailable(count) {
    toast.warning(count === 1 ? messages().imagesUnavailableOne : messages().imagesUnavailable({ count }))
  },
}
