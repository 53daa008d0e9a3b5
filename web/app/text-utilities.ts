// Small text helpers shared by the interface.

/** Up to two upper-cased initials of a name's blank-separated words; "?" when there are none. */
export function initials(name: string): string {
  const letters = name
    .split(/\s+/)
    .filter(Boolean)
    .map((word) => Array.from(word)[0]!.toUpperCase())
  return letters.slice(0, 2).join('') || '?'
}

const utf8 = new TextDecoder()

/** Text as it is, bytes decoded as UTF-8. */
export function decodeText(value: string | ArrayBuffer | ArrayBufferView): string {
  return typeof value === 'string' ? value : utf8.decode(value)
}
