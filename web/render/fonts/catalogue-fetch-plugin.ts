// Build-time: hands the font-catalogue library (unifont) our own HTTP client instead of the shared `ofetch`, so
// catalogue requests are routed per library and never through a swapped global fetch.
import { fileURLToPath } from 'node:url'
import type { Plugin } from 'vite'

const CATALOGUE_LIBRARY = /[\\/]node_modules[\\/]unifont[\\/]/
const clientModule = fileURLToPath(new URL('./catalogue-fetch.ts', import.meta.url))

export function catalogueFetchPlugin(): Plugin {
  return {
    name: 'brivel:catalogue-fetch',
    enforce: 'pre',
    config: () => ({
      // Pre-bundling would resolve the library's imports without this plugin.
      optimizeDeps: { exclude: ['unifont'] },
      ssr: { noExternal: ['unifont'] },
    }),
    resolveId(source, importer) {
      if (source === 'ofetch' && importer && CATALOGUE_LIBRARY.test(importer)) return clientModule
      return null
    },
  }
}
