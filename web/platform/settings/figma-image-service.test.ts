import { expect, it } from 'vitest'
import { DEFAULT_FIGMA_IMAGE_SERVICE_URL, figmaImageServiceURL } from './figma-image-service'

it.each([
  [null, DEFAULT_FIGMA_IMAGE_SERVICE_URL],
  ['https://images.example/path', 'https://images.example'],
  ['http://127.0.0.1:8123', 'http://127.0.0.1:8123'],
  ['http://images.example', DEFAULT_FIGMA_IMAGE_SERVICE_URL],
  ['file:///etc/passwd', DEFAULT_FIGMA_IMAGE_SERVICE_URL],
  ['not a url', DEFAULT_FIGMA_IMAGE_SERVICE_URL],
])('the setting %j gives %s', (stored, url) => {
  expect(figmaImageServiceURL(stored)).toBe(url)
})
