// Small helpers over the page itself.

export function nextAnimationFrame(): Promise<number> {
  return new Promise((resolve) => requestAnimationFrame(resolve))
}

const REVOKE_DELAY_MS = 100

/** Offers `bytes` as a download named `fileName` (how a browser saves without a file picker). */
export function downloadBytes(bytes: BlobPart, fileName: string, contentType: string): void {
  const address = URL.createObjectURL(new Blob([bytes], { type: contentType }))
  const link = document.createElement('a')
  link.href = address
  link.download = fileName
  link.style.display = 'none'
  document.body.append(link)
  link.click()
  link.remove()
  // Revoking at once can cancel the download in some browsers.
  setTimeout(() => URL.revokeObjectURL(address), REVOKE_DELAY_MS)
}
