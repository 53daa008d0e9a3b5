import { expect, test } from 'vitest'
import { decodeFigKiwi } from './decode-fig-kiwi'
import { fixture, fixtureNames, hasFixtures } from './test-support'

// Figma puts a fig-kiwi container with its own schema between the (figma) markers of copied HTML.
function clipboardBuffer(html: string): Uint8Array {
  const base64 = /\(figma\)([\s\S]*?)\(\/figma\)/.exec(html)?.[1]?.replace(/\s+/g, '') ?? ''
  return Uint8Array.from(atob(base64), (char) => char.charCodeAt(0))
}

test.skipIf(!hasFixtures).each(fixtureNames('clipboard', '.html'))('%s decodes like a file', (name) => {
  const html = new TextDecoder().decode(fixture(`clipboard/${name}`))
  const { nodeChanges } = decodeFigKiwi(clipboardBuffer(html))
  const types = nodeChanges.map((change) => change.type)
  expect(types[0]).toBe('DOCUMENT')
  expect(types).toContain('CANVAS')
  expect(nodeChanges.length).toBeGreaterThan(2)
})
