// The page's CanvasKit (with the paragraph module): loaded once, its wasm served at the application's root.
import CanvasKitInit, { type CanvasKit } from 'canvaskit-wasm'
import { locateNextToPackage } from './package-files'

export interface CanvasKitLoadOptions {
  locateFile?: (file: string) => string
}

let loading: Promise<CanvasKit> | undefined
let loaded: CanvasKit | null = null

const inBrowserPage = () => typeof window !== 'undefined' && typeof document !== 'undefined'

export function loadCanvasKit(options: CanvasKitLoadOptions = {}): Promise<CanvasKit> {
  loading ??= (async () => {
    const locateFile = options.locateFile ?? (inBrowserPage() ? (file: string) => `/${file}` : await locateNextToPackage('canvaskit-wasm'))
    loaded = await CanvasKitInit({ locateFile })
    return loaded
  })().catch((error: unknown) => {
    // A failed load (say, the wasm file missing) may be retried later.
    loading = undefined
    throw error
  })
  return loading
}

/** The page's CanvasKit once loading has finished; null before, for work that cannot wait for it. */
export function loadedCanvasKit(): CanvasKit | null {
  return loaded
}
