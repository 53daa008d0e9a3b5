// Serves the web sources through Vite's dev server, so a font test can import the font modules in the page itself.
import { createServer, type ViteDevServer } from 'vite'

export async function startDevServer(): Promise<{ origin: string; close(): Promise<void> }> {
  const server: ViteDevServer = await createServer({
    configFile: 'vite.config.ts',
    logLevel: 'error',
    server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false, watch: null },
    optimizeDeps: { noDiscovery: true, include: ['@vueuse/core', 'vue', 'opentype.js', 'ofetch', 'css-tree', 'ohash', 'canvaskit-wasm', 'nanoevents', 'svgpath', 'fflate', 'js-base64', 'es-toolkit'] },
  })
  await server.listen()
  const origin = server.resolvedUrls?.local[0]?.replace(/\/$/, '')
  if (!origin) throw new Error('dev server has no address')
  return { origin, close: () => server.close() }
}
