// Where pasted Figma images are requested. A setting so that tests can stand a server on 127.0.0.1 in
// for Figma's; anything but https, or plain http to this machine, is refused and the default is used.
export const DEFAULT_FIGMA_IMAGE_SERVICE_URL = 'https://www.figma.com'
export const FIGMA_IMAGE_SERVICE_KEY = 'brivel-design:figma-image-service-url'

/** Plain http is allowed only to this machine (a test server). */
export function isLoopbackHttp(url: URL): boolean {
  return url.protocol === 'http:' && (url.hostname === '127.0.0.1' || url.hostname === 'localhost' || url.hostname === '[::1]')
}

export function figmaImageServiceURL(stored: string | null): string {
  if (!stored) return DEFAULT_FIGMA_IMAGE_SERVICE_URL
  try {
    const url = new URL(stored)
    return url.protocol === 'https:' || isLoopbackHttp(url) ? url.origin : DEFAULT_FIGMA_IMAGE_SERVICE_URL
  } catch {
    return DEFAULT_FIGMA_IMAGE_SERVICE_URL
  }
}

/** The configured service address, read when a paste asks for images. */
export function currentFigmaImageServiceURL(): string {
  return figmaImageServiceURL(typeof localStorage === 'undefined' ? null : localStorage.getItem(FIGMA_IMAGE_SERVICE_KEY))
}
