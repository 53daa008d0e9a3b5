// What the side panels and library dialogs need from the assembled application: the page's library
// catalogue, the guarded opener of outside links and the toasts. The application registers them at
// start; until then the catalogue is unavailable, links stay closed and messages go to the console.
import type { LibraryCatalog } from '../../../files/libraries/library-catalog'

export interface PanelServices {
  catalog(): Promise<LibraryCatalog>
  /** Opens web, mail and telephone links outside the application; answers false for anything else. */
  openUrl(address: string): Promise<boolean>
  showError(message: string): void
}

const unavailable: PanelServices = {
  catalog: () => Promise.reject(new Error('Libraries are unavailable')),
  openUrl: async () => false,
  showError: (message) => console.error('[Libraries]', message),
}

let current: PanelServices = unavailable

export function registerPanelServices(services: PanelServices): void {
  current = services
}

export function panelServices(): PanelServices {
  return current
}

export function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error)
}
