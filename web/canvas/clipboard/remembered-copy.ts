// The page's last copy: pasted again when the system clipboard cannot be read, or when its plain text shows that
// it still holds that copy.
let remembered = { html: '', plainText: '' }

export function rememberCopy(html: string, plainText: string): void {
  remembered = { html, plainText }
}

export function forgetCopy(): void {
  remembered = { html: '', plainText: '' }
}

/** Without the clipboard's plain text, the remembered HTML; with it, only when it matches the remembered one. */
export function recallCopy(plainText?: string): string {
  if (plainText === undefined) return remembered.html
  return remembered.plainText !== '' && remembered.plainText === plainText ? remembered.html : ''
}
