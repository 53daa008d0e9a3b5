// Image files a fill accepts: PNG, JPEG or WebP, told by their first bytes rather than their names.
const SIGNATURES: readonly (readonly (number | null)[])[] = [
  [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
  [0xff, 0xd8, 0xff],
  [0x52, 0x49, 0x46, 0x46, null, null, null, null, 0x57, 0x45, 0x42, 0x50],
]

export const IMAGE_ACCEPT = 'image/png,image/jpeg,image/webp'

export function isFillImage(bytes: Uint8Array): boolean {
  return SIGNATURES.some((signature) => bytes.length >= signature.length && signature.every((byte, k) => byte === null || bytes[k] === byte))
}
