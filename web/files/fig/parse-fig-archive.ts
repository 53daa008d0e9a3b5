import { unzipSync, type UnzipFileInfo } from 'fflate'
import { decodeFigKiwi, type DecodedFigKiwi, type DecodeFigKiwiOptions } from './decode-fig-kiwi'
import { splitFigKiwiContainer } from './fig-container'
import { damagedError, FIG_READ_LIMITS, tooLargeError } from './read-limits'

/** Everything read from a .fig file. */
export interface ParsedFigFile extends DecodedFigKiwi {
  images: [key: string, bytes: Uint8Array][]
  thumbnailPNG: Uint8Array | null
  metaJSON: string | null
}

const PNG_SIGNATURE = [137, 80, 78, 71, 13, 10, 26, 10]
const IMAGE_PREFIX = 'images/'
/** Image entries are named by the hex digest of their bytes; other names never become image keys. */
const IMAGE_KEY = /^[0-9a-f]{40}$/i

function isPng(bytes: Uint8Array): boolean {
  return PNG_SIGNATURE.every((byte, i) => bytes[i] === byte)
}

/** Reads the entries the filter accepts, refusing any whose declared size passes the limits. */
function readZip(bytes: Uint8Array, want: (name: string) => boolean) {
  const names: string[] = []
  let total = 0
  let refused: Error | null = null
  const refuse = (error: Error) => {
    refused = error
    throw error
  }
  try {
    const entries = unzipSync(bytes, {
      filter(file: UnzipFileInfo) {
        names.push(file.name)
        if (!want(file.name)) return false
        if (file.originalSize > FIG_READ_LIMITS.entryBytes) refuse(tooLargeError(`entry ${file.name}`, FIG_READ_LIMITS.entryBytes))
        total += file.originalSize
        if (total > FIG_READ_LIMITS.archiveBytes) refuse(tooLargeError('archive', FIG_READ_LIMITS.archiveBytes))
        return true
      },
    })
    return { names, entries }
  } catch (error) {
    if (error === refused) throw error
    throw damagedError(`its ZIP archive cannot be read (${error instanceof Error ? error.message : String(error)})`, error)
  }
}

function isCanvasName(name: string) {
  return name === 'canvas.fig' || name === 'canvas'
}

function largestCanvasCandidate(names: string[], entries: Record<string, Uint8Array>): string | null {
  let best: string | null = null
  for (const name of names) {
    if (/\.(png|jpg|json)$/.test(name.toLowerCase())) continue
    const entry = entries[name]
    if (entry && (best === null || entry.length > (entries[best] as Uint8Array).length)) best = name
  }
  return best
}

/** Reads a .fig file: a ZIP archive around a fig-kiwi container, or a bare container. */
export function parseFigArchive(bytes: Uint8Array, options: DecodeFigKiwiOptions = {}): ParsedFigFile {
  const bare = splitFigKiwiContainer(bytes)
  if (bare) {
    const thumbnail = bare.slice(2).find((chunk) => chunk.length >= 8 && isPng(chunk))
    return {
      ...decodeFigKiwi(bytes, options),
      images: [],
      thumbnailPNG: thumbnail ? thumbnail.slice() : null,
      metaJSON: null,
    }
  }

  // The canvas is found first so that images are not all inflated before a damaged canvas fails.
  const canvasPass = readZip(bytes, isCanvasName)
  const canvasName = 'canvas.fig' in canvasPass.entries ? 'canvas.fig' : 'canvas' in canvasPass.entries ? 'canvas' : null
  let decoded: ReturnType<typeof decodeFigKiwi>
  let rest: ReturnType<typeof readZip>
  if (canvasName) {
    decoded = decodeFigKiwi(canvasPass.entries[canvasName] as Uint8Array, options)
    rest = readZip(bytes, (name) => !isCanvasName(name))
  } else {
    rest = readZip(bytes, () => true)
    const fallback = largestCanvasCandidate(rest.names, rest.entries)
    if (!fallback) throw new Error(`No canvas data found in .fig file. Entries: ${rest.names.join(', ')}`)
    decoded = decodeFigKiwi(rest.entries[fallback] as Uint8Array, options)
  }

  const images: [string, Uint8Array][] = []
  for (const name of rest.names) {
    const entry = rest.entries[name]
    if (!entry || !name.startsWith(IMAGE_PREFIX)) continue
    const key = name.slice(IMAGE_PREFIX.length)
    if (IMAGE_KEY.test(key)) images.push([key.toLowerCase(), entry])
  }
  const meta = rest.entries['meta.json']
  return {
    ...decoded,
    images,
    thumbnailPNG: rest.entries['thumbnail.png'] ?? null,
    metaJSON: meta ? new TextDecoder().decode(meta) : null,
  }
}
