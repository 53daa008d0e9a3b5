// The updater platform over the host's commands. Loaded on the first update check only.
import { invoke, listen } from '../../platform/host/host'
import type { AvailableUpdate, DownloadEvent, UpdaterPlatform } from './updater-platform'

export const DOWNLOAD_PROGRESS_EVENT = 'updater-download-progress'

interface CheckAnswer {
  version: string
  body?: string | null
}

function isDownloadEvent(payload: unknown): payload is DownloadEvent {
  const event = (payload as { event?: unknown } | null)?.event
  return event === 'started' || event === 'progress' || event === 'finished'
}

export const desktopUpdater: UpdaterPlatform = {
  async updaterAvailable() {
    return (await invoke<boolean>('updater_available')) === true
  },
  async check(): Promise<AvailableUpdate | null> {
    const answer = await invoke<CheckAnswer | null>('plugin:updater|check')
    if (!answer) return null
    return { version: String(answer.version), notes: answer.body ?? undefined }
  },
  async confirm(title, message) {
    return (await invoke('plugin:dialog|message', { title, message, kind: 'info', buttons: 'OkCancel' })) === true
  },
  async message(title, message) {
    await invoke('plugin:dialog|message', { title, message, kind: 'info' })
  },
  async downloadAndInstall(onEvent) {
    const stop = listen(DOWNLOAD_PROGRESS_EVENT, (payload) => {
      if (isDownloadEvent(payload)) onEvent(payload)
    })
    try {
      await invoke('plugin:updater|download_and_install')
    } finally {
      stop()
    }
  },
  async relaunch() {
    await invoke('plugin:process|restart')
  },
}
