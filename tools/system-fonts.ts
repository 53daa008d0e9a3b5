// Installed fonts for the command-line tools: fontconfig finds the file of a family and style, as the desktop's
// system-font service does for the app.
import { execFileSync } from 'node:child_process'
import { readFileSync } from 'node:fs'
import type { HostFontLoader } from '../web/render/fonts/font-manager'

export const fontconfigLoader: HostFontLoader = async (family, style) => {
  try {
    const [found, file] = execFileSync('fc-match', ['-f', '%{family}\n%{file}', `${family}:style=${style}`], { encoding: 'utf8' }).split('\n')
    if (!file || !found?.split(',').some((name) => name.trim().toLowerCase() === family.toLowerCase())) return undefined
    const bytes = readFileSync(file)
    return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer
  } catch {
    return undefined
  }
}
