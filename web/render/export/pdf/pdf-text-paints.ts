// The PDF library draws text in solid colours only: a text filled with a gradient is given the mean colour of
// the gradient's stops instead of drawing in black.

function hexChannels(color: string): number[] | null {
  const match = /^#([0-9a-f]{6})$/i.exec(color.trim())
  return match ? [0, 2, 4].map((k) => parseInt(match[1]!.slice(k, k + 2), 16)) : null
}

function meanStopColor(gradient: Element): string | null {
  const colors = Array.from(gradient.getElementsByTagName('stop')).map((stop) => hexChannels(stop.getAttribute('stop-color') ?? ''))
  if (colors.length === 0 || colors.some((color) => color === null)) return null
  const mean = [0, 1, 2].map((k) => Math.round(colors.reduce((sum, color) => sum + color![k]!, 0) / colors.length))
  return `#${mean.map((channel) => channel.toString(16).padStart(2, '0')).join('')}`
}

export function solidifyTextGradients(root: Element): void {
  const gradients = new Map<string, Element>()
  for (const tag of ['linearGradient', 'radialGradient']) for (const gradient of Array.from(root.getElementsByTagName(tag))) gradients.set(gradient.getAttribute('id') ?? '', gradient)
  for (const text of Array.from(root.getElementsByTagName('text'))) {
    const id = /^url\(#([^)]+)\)$/.exec(text.getAttribute('fill') ?? '')?.[1]
    const gradient = id === undefined ? undefined : gradients.get(id)
    const color = gradient && meanStopColor(gradient)
    if (color) text.setAttribute('fill', color)
  }
}
