import { decode, encode, fromUint8Array, toUint8Array } from 'js-base64'

/** `base64url` is the URL-safe alphabet (`-`, `_`) without trailing `=`. */
export type Base64Alphabet = 'base64' | 'base64url'

const STANDARD = /^[A-Za-z0-9+/]*$/
const URL_SAFE = /^[A-Za-z0-9_-]*$/

/** Accepts text of either alphabet, with white space and up to two trailing `=`; throws otherwise. */
function validated(text: string): string {
  if (typeof text !== 'string') throw new Error('Invalid Base64 string')
  const body = text.replace(/\s+/g, '').replace(/={0,2}$/, '')
  if (!STANDARD.test(body) && !URL_SAFE.test(body)) throw new Error('Invalid Base64 string')
  return text
}

export function encodeBase64(bytes: Uint8Array, alphabet: Base64Alphabet = 'base64'): string {
  return fromUint8Array(bytes, alphabet === 'base64url')
}

export function decodeBase64(text: string): Uint8Array {
  return toUint8Array(validated(text))
}

/** The Base64 of the text's UTF-8 bytes. */
export function encodeBase64Text(text: string, alphabet: Base64Alphabet = 'base64'): string {
  return encode(text, alphabet === 'base64url')
}

export function decodeBase64Text(text: string): string {
  return decode(validated(text))
}
