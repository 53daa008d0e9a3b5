// Checking for, downloading and installing a new version of the desktop application. A check the
// user asked for reports its outcome; a silent one shows nothing.
import { isDesktopHost } from '../../platform/host/host'
import { toast } from '../toasts/toast-queue'
import { errorMessage } from '../../platform/error-message'
import type { UpdatesMessages } from '../../workspace/messages/namespaces/updates'
import { downloadSizeText } from './size-text'
import type { UpdaterPlatform } from './updater-platform'

export interface UpdateCheckOptions {
  silent?: boolean
  messages: UpdatesMessages
}

export const SILENT_CHECK_DELAY_MS = 2500

let running: Promise<void> | undefined
let silentCheckScheduled = false

async function runCheck(silent: boolean, messages: UpdatesMessages): Promise<void> {
  const text = () => messages.get()
  try {
    const { desktopUpdater: updater }: { desktopUpdater: UpdaterPlatform } = await import('./desktop-updater')
    if (!(await updater.updaterAvailable())) {
      if (!silent) toast.warning(text().unavailable)
      return
    }
    const update = await updater.check()
    if (!update) {
      if (!silent) toast.info(text().upToDate)
      return
    }
    const prompt = [text().available({ version: update.version }), update.notes, text().installPrompt]
      .filter(Boolean)
      .join('\n')
    if (!(await updater.confirm(text().availableTitle, prompt))) return
    toast.info(text().downloading({ version: update.version }))
    let total: number | undefined
    let received = 0
    await updater.downloadAndInstall((event) => {
      if (event.event === 'started' && typeof event.contentLength === 'number') total = event.contentLength
      if (event.event === 'progress') received += event.chunkLength
    })
    const size = downloadSizeText(received, total)
    await updater.message(text().installedTitle, text().installed({ version: update.version, size }))
    await updater.relaunch()
  } catch (error) {
    if (silent) return
    const message = errorMessage(error)
    toast.warning(
      message.toLowerCase().includes('valid release json') ? text().unavailable : text().checkFailed({ error: message }),
    )
  }
}

/** One run at a time: a call during a run gets that run, with the first caller's silent flag. */
export function checkForUpdates({ silent = false, messages }: UpdateCheckOptions): Promise<void> {
  if (!isDesktopHost()) return Promise.resolve()
  running ??= runCheck(silent, messages).finally(() => {
    running = undefined
  })
  return running
}

/** Once per page load, on the desktop only: a silent check shortly after start. */
export function scheduleSilentUpdateCheck(messages: UpdatesMessages): void {
  if (!isDesktopHost() || silentCheckScheduled) return
  silentCheckScheduled = true
  setTimeout(() => void checkForUpdates({ silent: true, messages }), SILENT_CHECK_DELAY_MS)
}
