// A stand-in for the page's canvas in Node tests: every character is half the font size wide, CJK and full-width
// characters the whole size, so that line widths can be worked out by hand.
import { isCJKCharacter } from './character-sets'
import { fontSizeOf } from './measure-context'

export function installFakeCanvas(): void {
  class FakeContext {
    font = '10px sans-serif'
    measureText(text: string) {
      const size = fontSizeOf(this.font)
      let width = 0
      for (const character of text) width += isCJKCharacter(character) ? size : size / 2
      return { width }
    }
  }
  class FakeOffscreenCanvas {
    getContext() {
      return new FakeContext()
    }
  }
  Object.assign(globalThis, { OffscreenCanvas: FakeOffscreenCanvas })
}
