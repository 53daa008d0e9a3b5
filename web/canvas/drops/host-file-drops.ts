// Files dropped from a file manager on the desktop: the web view gives the page no files, so the host
// sends their paths and the drop point, and the page reads the files through the host.
import type { Ref } from 'vue'
import { IS_DESKTOP, listen } from '../../platform/host/host'
import { readFile } from '../../platform/plugins/fs'
import { isPlaceableFile } from '../images/image-files'

export interface HostFileDrop {
  files: File[]
  /** The drop point relative to the canvas element. */
  x: number
  y: number
}

const TYPES: Record<string, string> = { png: 'image/png', jpg: 'image/jpeg', jpeg: 'image/jpeg', webp: 'image/webp', gif: 'image/gif', avif: 'image/avif', svg: 'image/svg+xml' }

function fileName(path: string): string {
  return path.split('/').filter(Boolean).pop() ?? path
}

/** The MIME type a file manager would give the file, by its extension; empty when unknown. */
export function typeOfName(name: string): string {
  return TYPES[/\.([^.]+)$/.exec(name)?.[1]?.toLowerCase() ?? ''] ?? ''
}

function readPayload(payload: unknown): { paths: string[]; x: number; y: number } | null {
  const { paths, x, y } = (payload ?? {}) as Record<string, unknown>
  if (!Array.isArray(paths) || typeof x !== 'number' || typeof y !== 'number') return null
  return { paths: paths.filter((path): path is string => typeof path === 'string'), x, y }
}

async function readDropped(paths: readonly string[]): Promise<File[]> {
  const files = await Promise.all(
    paths
      .map((path) => ({ path, name: fileName(path) }))
      .filter(({ name }) => isPlaceableFile({ name, type: typeOfName(name) }))
      .map(async ({ path, name }) => {
        try {
          return [new File([(await readFile(path)) as BlobPart], name, { type: typeOfName(name) })]
        } catch (error) {
          console.warn(`[Drops] Could not read ${path}:`, error)
          return []
        }
      }),
  )
  return files.flat()
}

/** Hands drops that land on the canvas to `onDrop`; the answer stops listening. Nothing happens outside the desktop host. */
export function listenForHostFileDrops(canvasRef: Ref<HTMLCanvasElement | null | undefined>, onDrop: (drop: HostFileDrop) => void): () => void {
  if (!IS_DESKTOP) return () => {}
  return listen('files-dropped', (payload) => {
    const drop = readPayload(payload)
    const canvas = canvasRef.value
    if (!drop || !canvas) return
    const box = canvas.getBoundingClientRect()
    const x = drop.x - box.left
    const y = drop.y - box.top
    if (x < 0 || y < 0 || x > box.width || y > box.height) return
    readDropped(drop.paths)
      .then((files) => files.length > 0 && onDrop({ files, x, y }))
      .catch((error: unknown) => console.error('Failed to place dropped files', error))
  })
}
