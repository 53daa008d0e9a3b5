// Typed hexadecimal colour text.
import type { Color } from '../../model/graph/nodes/basic-types'

const HEX = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/iu

/** Three or six hexadecimal digits, with or without "#", as an opaque colour; anything else gives null. */
export function parseHexColor(text: string): Color | null {
  const match = HEX.exec(text.trim())
  if (!match) return null
  let digits = match[1] as string
  if (digits.length === 3) digits = [...digits].map((digit) => digit + digit).join('')
  const channel = (k: number) => parseInt(digits.slice(k, k + 2), 16) / 255
  return { r: channel(0), g: channel(2), b: channel(4), a: 1 }
}
