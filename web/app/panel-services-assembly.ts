// Hands the side panels and library dialogs the page's library catalogue, the guarded link opener
// and the toasts.
import { registerPanelServices } from '../workspace/panels/libraries/panel-services'
import { appLibraryCatalog } from './library-assembly'
import { openUrl } from './open-url'
import { toast } from './toasts/toast-queue'

export function installPanelServices(): void {
  registerPanelServices({ catalog: appLibraryCatalog, openUrl, showError: (message) => toast.error(message) })
}
