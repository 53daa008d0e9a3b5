// Builds a test-only page of the repository with Vite and serves the build on 127.0.0.1.
import { mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { build, preview, type PluginOption } from 'vite'

const root = fileURLToPath(new URL('../..', import.meta.url))

export interface TestPage {
  baseUrl: string
  close(): Promise<void>
}

/** `page` is the page's index.html, relative to the repository root; `plugins` build what plain Vite cannot (components, styles). */
export async function serveTestPage(page: string, plugins: PluginOption[] = []): Promise<TestPage> {
  const outDir = mkdtempSync(join(tmpdir(), 'brivel-test-page-'))
  try {
    await build({
      configFile: false,
      root,
      logLevel: 'error',
      base: './',
      plugins,
      build: { outDir, emptyOutDir: true, target: 'es2022', rollupOptions: { input: join(root, page) } },
    })
    const server = await preview({ configFile: false, root, logLevel: 'error', build: { outDir }, preview: { host: '127.0.0.1', port: 0 } })
    const address = server.resolvedUrls?.local[0]
    if (!address) throw new Error('test page server has no address')
    return {
      baseUrl: address.replace(/\/$/, ''),
      async close() {
        await server.close()
        rmSync(outDir, { recursive: true, force: true })
      },
    }
  } catch (error) {
    rmSync(outDir, { recursive: true, force: true })
    throw error
  }
}
