import { defineConfig } from 'vitest/config'
import vue from '@vitejs/plugin-vue'
import { catalogueFetchPlugin } from './web/render/fonts/catalogue-fetch-plugin'

// Unit tests sit next to the code they test.
export default defineConfig({
  plugins: [vue(), catalogueFetchPlugin()],
  test: {
    include: ['web/**/*.test.ts', 'tools/**/*.test.ts'],
    environment: 'node',
    pool: 'forks',
    maxWorkers: 2,
    // The desktop benchmark needs a display and the test build: `make bench` runs it on its own under Xvfb.
    benchmark: { exclude: ['node_modules/**', 'dist/**', 'tests/desktop/**'] },
  },
})
