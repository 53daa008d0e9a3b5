// Runs a TypeScript tool through a Vite server's module loader, so that it shares the app's code; the loader
// stays open while the tool loads CanvasKit and fonts on demand.
import { fileURLToPath } from 'node:url'
import { createServer } from 'vite'

export async function runTool(url, args) {
  const server = await createServer({ configFile: false, logLevel: 'error', appType: 'custom', server: { middlewareMode: true, hmr: false, ws: false } })
  try {
    const module = await server.ssrLoadModule(fileURLToPath(url))
    return await module.main(args)
  } finally {
    await server.close()
  }
}
