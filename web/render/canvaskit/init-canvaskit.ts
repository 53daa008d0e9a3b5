// CanvasKit for headless rendering: the build with every feature, its files read from the package directory.
import CanvasKitInit from 'canvaskit-wasm/full'
import type { CanvasKit } from 'canvaskit-wasm'
import { locateNextToPackage } from './package-files'

let loading: Promise<CanvasKit> | undefined

export function initCanvasKit(): Promise<CanvasKit> {
  loading ??= locateNextToPackage('canvaskit-wasm/full')
    .then((locateFile) => CanvasKitInit({ locateFile }))
    .catch((error: unknown) => {
      loading = undefined
      throw error
    })
  return loading
}
