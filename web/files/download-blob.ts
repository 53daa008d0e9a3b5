// Handing bytes to the browser as a download. On the desktop the host saves it and reports the
// outcome with `download-finished`, so a caller can tell a finished download from a started one.
import { isDesktopHost, listen } from '../platform/host/host'

export const DOWNLOAD_FINISHED_EVENT = 'download-finished'
const REVOKE_DELAY_MS = 100

/** What the host reports about one download. */
export interface DownloadReport {
  uri: string
  ok: boolean
  path?: string
  error?: string
}

function isReport(value: unknown): value is DownloadReport {
  return typeof value === 'object' && value !== null && typeof (value as DownloadReport).uri === 'string' && typeof (value as DownloadReport).ok === 'boolean'
}

/** The host's report for the address, once it comes. */
function hostReport(url: string): Promise<DownloadReport> {
  return new Promise((resolve) => {
    const stop = listen(DOWNLOAD_FINISHED_EVENT, (payload) => {
      if (!isReport(payload) || payload.uri !== url) return
      stop()
      resolve(payload)
    })
  })
}

/**
 * Downloads the bytes under the name. Resolves true once they are saved: on the desktop when the
 * host reports the file written (false when it failed), in a browser once the download was handed
 * over, since a page cannot learn more there.
 */
export async function downloadBlob(bytes: Uint8Array | string, name: string, mimeType: string): Promise<boolean> {
  const blob = new Blob([bytes as BlobPart], { type: mimeType })
  const url = URL.createObjectURL(blob)
  const finished = isDesktopHost() ? hostReport(url) : undefined
  const link = document.createElement('a')
  link.href = url
  link.download = name
  link.style.display = 'none'
  document.body.appendChild(link)
  link.click()
  // The download reads the blob after the click returns: the address must outlive it a little.
  setTimeout(() => link.remove(), REVOKE_DELAY_MS)
  if (!finished) {
    setTimeout(() => URL.revokeObjectURL(url), REVOKE_DELAY_MS)
    return true
  }
  try {
    return (await finished).ok
  } finally {
    URL.revokeObjectURL(url)
  }
}
