// Built-in fonts for hosts without a page (headless rendering in Node): read from where the build takes them.
import { readFile } from 'node:fs/promises'
import type { BundledFontReader } from './builtin-fonts'
import { BUILTIN_FONT_FILES } from './builtin-font-files'

export const readBundledFontFromDisk: BundledFontReader = async (resource) => {
  const entry = BUILTIN_FONT_FILES.get(resource)
  if (!entry) return undefined
  const bytes = await readFile(entry.file)
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer
}
