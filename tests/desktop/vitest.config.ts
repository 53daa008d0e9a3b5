import { defineConfig } from 'vitest/config'

// End-to-end tests of the real desktop program (the test build) under Xvfb and one D-Bus session.
// Every test starts and stops its own instance; they share the session bus, so they run one by one.
export default defineConfig({
  test: {
    include: ['tests/desktop/**/*.test.ts'],
    environment: 'node',
    fileParallelism: false,
    maxWorkers: 1,
    testTimeout: 90_000,
    hookTimeout: 90_000,
  },
})
