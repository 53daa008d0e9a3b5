import { defineConfig } from 'vitest/config'
import vue from '@vitejs/plugin-vue'

// Unit tests sit next to the code they test.
export default defineConfig({
  plugins: [vue()],
  test: {
    include: ['web/**/*.test.ts', 'tools/**/*.test.ts'],
    environment: 'node',
    pool: 'forks',
    maxWorkers: 2,
  },
})
