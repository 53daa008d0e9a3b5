// The fonts served with the web application at its root.
import { faceKey } from './style-names'

export const BUILTIN_FONTS: ReadonlyMap<string, string> = new Map([
  [faceKey('Inter', 'Regular'), '/Inter-Regular.ttf'],
  [faceKey('Inter', 'Medium'), '/Inter-Medium.ttf'],
  [faceKey('Inter', 'SemiBold'), '/Inter-SemiBold.ttf'],
  [faceKey('Inter', 'Bold'), '/Inter-Bold.ttf'],
  [faceKey('Inter', 'ExtraBold'), '/Inter-ExtraBold.ttf'],
  [faceKey('Noto Naskh Arabic', 'Regular'), '/NotoNaskhArabic-Regular.ttf'],
])

/** Fetches a built-in resource; the page fetches it from its own origin, headless hosts set their own reader. */
export type BundledFontReader = (resource: string) => Promise<ArrayBuffer | undefined>

export const fetchFromPage: BundledFontReader = async (resource) => {
  if (typeof location === 'undefined') return undefined
  const response = await fetch(new URL(resource, location.href))
  if (!response.ok) throw new Error(`HTTP ${response.status}`)
  return response.arrayBuffer()
}
