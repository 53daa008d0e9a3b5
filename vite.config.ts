import { fileURLToPath } from 'node:url'
import { defineConfig } from 'vite'
import vue from '@vitejs/plugin-vue'

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url))

// The web application lives in web/; its build in dist/ is what the native host embeds.
export default defineConfig({
  root: here('./web'),
  publicDir: here('./resources/public'),
  plugins: [vue()],
  build: {
    outDir: here('./dist'),
    emptyOutDir: true,
    target: 'es2022',
  },
  preview: { host: '127.0.0.1' },
})
