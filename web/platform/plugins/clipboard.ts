// The clipboard-manager plugin of the desktop host: plain text and HTML on and off the system clipboard.
import { invoke, isDesktopHost } from '../host/host'

/** The clipboard's plain text, or null when it holds none. */
export async function readText(): Promise<string | null> {
  return (await invoke<string | null>('plugin:clipboard-manager|read_text')) ?? null
}

/** The clipboard's text/html when its owner offers it, or null; plain text is then the fallback. */
export async function readHtml(): Promise<string | null> {
  return (await invoke<string | null>('plugin:clipboard-manager|read_html')) ?? null
}

export async function writeText(text: string, options: { label?: string } = {}): Promise<void> {
  await invoke('plugin:clipboard-manager|write_text', { text, ...options })
}

/** Offers `html` as text/html and `altText` (else the HTML itself) as plain text. */
export async function writeHtml(html: string, altText?: string): Promise<void> {
  await invoke('plugin:clipboard-manager|write_html', { html, altText })
}

/** Plain text onto the system clipboard: the desktop plugin, else the browser's asynchronous clipboard. */
export async function writeSystemText(text: string): Promise<void> {
  if (isDesktopHost()) await writeText(text)
  else await navigator.clipboard.writeText(text)
}
