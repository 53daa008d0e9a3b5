// Build-time: serves and emits the files the renderer loads from the application's root — the built-in fonts
// (from Debian's font packages) and CanvasKit's wasm (from its npm package) — so no binary is kept in git.
import { readFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import type { Plugin } from 'vite'
import { BUILTIN_FONT_FILES } from './fonts/builtin-font-files'

interface StaticAsset {
  source: string
  contentType: string
  hint: string
}

function staticAssets(): Map<string, StaticAsset> {
  const assets = new Map<string, StaticAsset>()
  for (const [path, { file, debianPackage }] of BUILTIN_FONT_FILES) {
    assets.set(path, { source: file, contentType: 'font/ttf', hint: `install the Debian package ${debianPackage} (make deps)` })
  }
  const wasm = createRequire(import.meta.url).resolve('canvaskit-wasm/bin/canvaskit.wasm')
  assets.set('/canvaskit.wasm', { source: wasm, contentType: 'application/wasm', hint: 'run npm ci' })
  return assets
}

function read(path: string, asset: StaticAsset): Buffer {
  try {
    return readFileSync(asset.source)
  } catch {
    throw new Error(`${path}: ${asset.source} is missing; ${asset.hint}`)
  }
}

export function staticAssetsPlugin(): Plugin {
  const assets = staticAssets()
  return {
    name: 'brivel:static-assets',
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const path = request.url?.split('?')[0] ?? ''
        const asset = assets.get(path)
        if (!asset) return next()
        try {
          const body = read(path, asset)
          response.setHeader('Content-Type', asset.contentType)
          response.end(body)
        } catch (error) {
          next(error)
        }
      })
    },
    generateBundle() {
      for (const [path, asset] of assets) {
        this.emitFile({ type: 'asset', fileName: path.slice(1), source: read(path, asset) })
      }
    },
  }
}
