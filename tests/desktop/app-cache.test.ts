import { afterAll, beforeAll, expect, test } from 'vitest'
import { DesktopApp } from './desktop-app'

let app: DesktopApp

beforeAll(async () => {
  app = await DesktopApp.launch()
})
afterAll(async () => {
  expect((await app.stop()).code).toBe(0)
})

// The key-value cache keeps its entries as files under cache/v1 of the app's data folder.
test('the app data cache folder can be created, written, read and cleared from the page', async () => {
  const options = { baseDir: 'AppLocalData' }
  const folder = 'cache/v1/font-cache/v1/files'
  const file = `${folder}/Inter%20Bold`
  expect(await app.invoke('plugin:fs|mkdir', { path: folder, recursive: true, ...options })).toEqual({ value: null })
  expect(await app.invoke('plugin:fs|write_file', { path: file, data: [1, 2, 3], ...options })).toEqual({ value: null })
  expect(await app.eval(`window.__BRIVEL_HOST__.invoke('plugin:fs|read_file', ${JSON.stringify({ path: file, ...options })})
    .then((bytes) => [...new Uint8Array(bytes)])`)).toEqual([1, 2, 3])
  expect(await app.invoke('plugin:fs|remove', { path: 'cache/v1/font-cache', recursive: true, ...options })).toEqual({ value: null })
  expect(await app.invoke('plugin:fs|read_file', { path: file, ...options })).toHaveProperty('error')
})
