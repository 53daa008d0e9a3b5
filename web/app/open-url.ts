// Opens a link outside the application: the system's default handler on the desktop, a new tab in a
// browser. Only web, mail and telephone links are opened, so a `javascript:` or `file:` address in a
// document can never run or reveal anything.
import { invoke, isDesktopHost } from '../platform/host/host'

const OPENABLE_PROTOCOLS = new Set(['http:', 'https:', 'mailto:', 'tel:'])

/** The absolute address when it may be opened, else undefined. */
export function openableUrl(address: string): string | undefined {
  let url: URL
  try {
    url = new URL(address.trim())
  } catch {
    return undefined
  }
  return OPENABLE_PROTOCOLS.has(url.protocol) ? url.href : undefined
}

/** Answers whether the address was handed on; a refused address is logged and does nothing. */
export async function openUrl(address: string): Promise<boolean> {
  const url = openableUrl(address)
  if (!url) {
    console.warn('[Links] Refused to open a link of this kind:', address.slice(0, 80))
    return false
  }
  if (isDesktopHost()) {
    await invoke('plugin:opener|open_url', { url })
  } else {
    window.open(url, '_blank', 'noopener,noreferrer')
  }
  return true
}
