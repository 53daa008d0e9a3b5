// The page's 2D canvas measurement, with segment widths cached per font for the life of the page.

export interface MeasureContext {
  font: string
  measureText(text: string): { width: number }
}

let context: MeasureContext | undefined

export function measureContext(): MeasureContext {
  if (context) return context
  const offscreen = typeof OffscreenCanvas === 'undefined' ? null : new OffscreenCanvas(1, 1).getContext('2d')
  const page = offscreen ?? (typeof document === 'undefined' ? null : document.createElement('canvas').getContext('2d'))
  if (!page) throw new Error('Text measurement requires OffscreenCanvas or a DOM canvas context.')
  context = page
  return context
}

export function fontSizeOf(font: string): number {
  const match = /(\d+(?:\.\d+)?)px/.exec(font)
  return match ? Number(match[1]) : 16
}

const widths = new Map<string, Map<string, number>>()

export function measureWidth(text: string, font: string): number {
  let byText = widths.get(font)
  if (!byText) widths.set(font, (byText = new Map()))
  let width = byText.get(text)
  if (width === undefined) {
    const ctx = measureContext()
    if (ctx.font !== font) ctx.font = font
    width = ctx.measureText(text).width
    byText.set(text, width)
  }
  return width
}

const EMOJI = /\p{Extended_Pictographic}/u
const emojiCorrections = new Map<string, number>()

/** How much wider the canvas draws an emoji than the page does (some canvases use a different emoji font). */
export function emojiCorrection(font: string): number {
  let correction = emojiCorrections.get(font)
  if (correction !== undefined) return correction
  correction = 0
  const size = fontSizeOf(font)
  const canvasWidth = measureWidth('😀', font)
  if (canvasWidth > size + 0.5 && typeof document !== 'undefined' && document.body) {
    const probe = document.createElement('span')
    probe.style.cssText = `font:${font};display:inline-block;position:absolute;visibility:hidden;white-space:pre`
    probe.textContent = '😀'
    document.body.appendChild(probe)
    const difference = canvasWidth - probe.getBoundingClientRect().width
    probe.remove()
    if (difference > 0.5) correction = difference
  }
  emojiCorrections.set(font, correction)
  return correction
}

export const isEmojiGrapheme = (grapheme: string): boolean => EMOJI.test(grapheme)
