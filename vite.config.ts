import { fileURLToPath } from 'node:url'
import { defineConfig } from 'vite'
import vue from '@vitejs/plugin-vue'
import tailwindcss from '@tailwindcss/vite'
import { VitePWA } from 'vite-plugin-pwa'
import { catalogueFetchPlugin } from './web/render/fonts/catalogue-fetch-plugin'
import { staticAssetsPlugin } from './web/render/static-assets-plugin'

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url))

// The web application lives in web/; its build in dist/ is what the native host embeds. BRIVEL_DIST_DIR
// builds (and previews) elsewhere, so that a browser check never races another build of dist/.
export default defineConfig({
  root: here('./web'),
  publicDir: here('./resources/public'),
  plugins: [
    vue(),
    tailwindcss(),
    staticAssetsPlugin(),
    catalogueFetchPlugin(),
    // The browser build's offline worker: it pre-caches every file of the build, takes over open
    // pages at once, drops older builds' caches and answers navigations with index.html. The page
    // registers it itself (outside the desktop host only), and the manifest is a public file.
    VitePWA({
      injectRegister: false,
      manifest: false,
      strategies: 'generateSW',
      filename: 'sw.js',
      workbox: {
        globPatterns: ['**/*'],
        globIgnores: ['_headers', '_redirects', 'sw.js', 'workbox-*.js'],
        maximumFileSizeToCacheInBytes: 64 * 1024 * 1024,
        navigateFallback: 'index.html',
        skipWaiting: true,
        clientsClaim: true,
        cleanupOutdatedCaches: true,
      },
    }),
  ],
  build: {
    outDir: process.env.BRIVEL_DIST_DIR ?? here('./dist'),
    emptyOutDir: true,
    target: 'es2022',
  },
  preview: { host: '127.0.0.1' },
})
