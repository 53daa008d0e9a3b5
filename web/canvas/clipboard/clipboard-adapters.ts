// The two ways to the system clipboard: the desktop host's clipboard plugin, and the browser's copy command and
// asynchronous clipboard. Adapters never throw: a failure is false and a console warning.
import type { EditorStore } from '../../model/editor/store/editor-store'
import type { Point } from '../../model/graph/nodes/basic-types'
import { isDesktopHost } from '../../platform/host/host'
import { readHtml, readText, writeHtml, writeText } from '../../platform/plugins/clipboard'
import { browserClipboardBackend, type BrowserClipboardBackend } from './browser-clipboard-backend'
import { createDataTransfer } from './data-transfer'
import { isDesignClipboardHTML } from './design-html'
import { forgetCopy, recallCopy, rememberCopy } from './remembered-copy'
import { writeCopyData } from './write-copy-data'

export type ClipboardStore = Pick<EditorStore, 'state' | 'graph' | 'clipboard'>

export interface ClipboardAdapter {
  /** True when the clipboard was written. */
  copy(store: ClipboardStore): Promise<boolean>
  /** True when design data was handed to the paste. */
  paste(store: ClipboardStore, point?: Point | null): Promise<boolean>
}

async function copyData(store: ClipboardStore): Promise<{ html: string; plainText: string }> {
  const transfer = createDataTransfer()
  await writeCopyData(transfer, store.graph, [...store.state.selectedIds])
  return { html: transfer.getData('text/html'), plainText: transfer.getData('text/plain') }
}

/** Pastes what the read gives unless the page, the document or the text edit changed meanwhile. */
async function pasteRead(store: ClipboardStore, read: Promise<string | null>, point: Point | null): Promise<boolean> {
  await store.clipboard.pasteWhenRead(read, point)
  return (await read) !== null
}

/** The clipboard's HTML when its owner offers design data, else its plain text or this page's remembered copy. */
export async function readDesktopDesignHTML(): Promise<string | null> {
  const html = await readHtml()
  if (isDesignClipboardHTML(html)) return html
  const text = await readText()
  if (isDesignClipboardHTML(text)) return text
  const recalled = recallCopy(text ?? '')
  return isDesignClipboardHTML(recalled) ? recalled : null
}

const figmaMeta = (html: string) => /\(figmeta\)([\s\S]*?)\(\/figmeta\)/.exec(html)?.[1]

/**
 * A browser may hand clipboard HTML back sanitised, without the comment that holds our own payload and its images;
 * when the clipboard holds this page's last copy (the same paste metadata), that copy is pasted whole instead.
 */
export function ownCopyOf(html: string | null): string | null {
  const meta = html && figmaMeta(html)
  const remembered = recallCopy()
  return meta && figmaMeta(remembered) === meta ? remembered : html
}

export const desktopClipboardAdapter: ClipboardAdapter = {
  async copy(store) {
    try {
      const { html, plainText } = await copyData(store)
      if (!html && !plainText) return false
      if (html) {
        await writeHtml(html, plainText)
        rememberCopy(html, plainText)
      } else {
        await writeText(plainText)
        forgetCopy()
      }
      return true
    } catch (error) {
      console.warn('Desktop clipboard copy failed', error)
      return false
    }
  },
  async paste(store, point = null) {
    try {
      return await pasteRead(store, readDesktopDesignHTML(), point)
    } catch (error) {
      console.warn('Desktop clipboard paste failed', error)
      return false
    }
  },
}

export function browserClipboardAdapter(backend: BrowserClipboardBackend = browserClipboardBackend): ClipboardAdapter {
  return {
    async copy(store) {
      try {
        const copied = await copyData(store)
        if (!copied.html && !copied.plainText) return false
        if (copied.html) rememberCopy(copied.html, copied.plainText)
        else forgetCopy()
        return await backend.write(copied)
      } catch (error) {
        console.warn('Browser clipboard copy failed', error)
        return false
      }
    },
    async paste(store, point = null) {
      const read = backend.readHTML().then((result) => {
        // A readable clipboard speaks for itself; only an unreadable one falls back to the remembered copy.
        const html = result.available ? ownCopyOf(result.html) : recallCopy()
        return isDesignClipboardHTML(html) ? html : null
      })
      try {
        return await pasteRead(store, read, point)
      } catch (error) {
        console.warn('Browser clipboard paste failed', error)
        return false
      }
    },
  }
}

/** The desktop adapter inside the desktop host, the browser one elsewhere. */
export function activeClipboardAdapter(): ClipboardAdapter {
  return isDesktopHost() ? desktopClipboardAdapter : browserClipboardAdapter()
}
