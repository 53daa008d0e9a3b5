// The browser's clipboard: written through the copy command (its copy event carries both types), falling back to
// the asynchronous clipboard; read through the asynchronous clipboard where the browser offers and allows it.
export type ClipboardRead = { available: false } | { available: true; html: string | null }

export interface BrowserClipboardBackend {
  write(data: { html: string; plainText: string }): Promise<boolean>
  readHTML(): Promise<ClipboardRead>
}

function writeThroughCopyCommand({ html, plainText }: { html: string; plainText: string }): boolean {
  let written = false
  const fill = (event: ClipboardEvent) => {
    if (!event.clipboardData) return
    // Ours alone: the workspace's own copy handling must not see this event.
    event.stopImmediatePropagation()
    event.preventDefault()
    if (html) event.clipboardData.setData('text/html', html)
    if (plainText) event.clipboardData.setData('text/plain', plainText)
    written = true
  }
  window.addEventListener('copy', fill, true)
  try {
    return document.execCommand('copy') && written
  } catch {
    return false
  } finally {
    window.removeEventListener('copy', fill, true)
  }
}

async function writeThroughClipboardApi({ html, plainText }: { html: string; plainText: string }): Promise<boolean> {
  if (typeof ClipboardItem === 'undefined' || !navigator.clipboard?.write) return false
  const types: Record<string, Blob> = {}
  if (html) types['text/html'] = new Blob([html], { type: 'text/html' })
  if (plainText) types['text/plain'] = new Blob([plainText], { type: 'text/plain' })
  try {
    await navigator.clipboard.write([new ClipboardItem(types)])
    return true
  } catch (error) {
    console.warn('Browser clipboard write failed', error)
    return false
  }
}

export const browserClipboardBackend: BrowserClipboardBackend = {
  async write(data) {
    return writeThroughCopyCommand(data) || (await writeThroughClipboardApi(data))
  },
  async readHTML() {
    if (typeof navigator === 'undefined' || !navigator.clipboard?.read) return { available: false }
    try {
      for (const item of await navigator.clipboard.read()) {
        if (item.types.includes('text/html')) return { available: true, html: await (await item.getType('text/html')).text() }
      }
      return { available: true, html: null }
    } catch (error) {
      console.warn('Browser clipboard read failed', error)
      return { available: false }
    }
  },
}
