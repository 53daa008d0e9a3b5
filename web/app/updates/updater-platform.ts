// What the update flow needs of the desktop: the updater, the dialogs and the relaunch.

export interface AvailableUpdate {
  version: string
  notes?: string
}

export type DownloadEvent = { event: 'started'; contentLength?: number } | { event: 'progress'; chunkLength: number } | { event: 'finished' }

export interface UpdaterPlatform {
  updaterAvailable(): Promise<boolean>
  check(): Promise<AvailableUpdate | null>
  confirm(title: string, message: string): Promise<boolean>
  message(title: string, message: string): Promise<void>
  downloadAndInstall(onEvent: (event: DownloadEvent) => void): Promise<void>
  relaunch(): Promise<void>
}
