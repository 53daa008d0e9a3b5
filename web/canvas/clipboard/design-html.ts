// Whether clipboard text carries design data: the program's own payload or Figma's, the latter also as escaped HTML.
const MARKER_PAIRS: readonly (readonly [string, string])[] = [
  ['<!--(briveldesign)', '(/zavezadudove)-->'],
  ['<!--(figma)', '(/figma)-->'],
  ['&lt;!--(figma)', '(/figma)--&gt;'],
]

export function isDesignClipboardHTML(text: string | null | undefined): text is string {
  if (!text) return false
  return MARKER_PAIRS.some(([open, close]) => {
    const at = text.indexOf(open)
    return at >= 0 && text.indexOf(close, at + open.length) >= 0
  })
}
