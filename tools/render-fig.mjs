#!/usr/bin/env node
// Renders a .fig file to PNG without a browser, through a Vite server's module loader so that it shares the app's
// code (the loader stays open while the renderer loads CanvasKit and fonts on demand):
//   node tools/render-fig.mjs FILE.fig OUT.png [--region X,Y,W,H --size W,H] [--node ID] [--scale S] [--page N]
import { fileURLToPath } from 'node:url'
import { createServer } from 'vite'

const server = await createServer({ configFile: false, logLevel: 'error', appType: 'custom', server: { middlewareMode: true, hmr: false, ws: false } })
try {
  const module = await server.ssrLoadModule(fileURLToPath(new URL('./render-fig.ts', import.meta.url)))
  process.exitCode = await module.main(process.argv.slice(2))
} finally {
  await server.close()
}
