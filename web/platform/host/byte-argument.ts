// Bytes handed to a native command travel as base64 text: as a JSON array of numbers they would
// cost several times their size to write on the page and to parse in the host.

const CHUNK = 0x8000

/** The bytes as the base64 text (standard alphabet, padded) a native command reads. */
export function byteArgument(bytes: Uint8Array): string {
  let binary = ''
  for (let at = 0; at < bytes.length; at += CHUNK) binary += String.fromCharCode(...bytes.subarray(at, at + CHUNK))
  return btoa(binary)
}

/** The bytes of an argument given as base64 text or as an array of numbers, as the host reads both. */
export function bytesOfArgument(value: unknown): Uint8Array {
  if (typeof value !== 'string') return Uint8Array.from(value as number[])
  const binary = atob(value)
  const bytes = new Uint8Array(binary.length)
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i)
  return bytes
}
