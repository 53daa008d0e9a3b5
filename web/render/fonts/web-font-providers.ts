// The online font catalogues, reached through the unifont library: which are enabled, their family lists, and
// downloads of one face with failure memory and shared in-flight requests.
import { createUnifont, providers, type FontFaceData, type RemoteFontSource, type Unifont } from 'unifont'
import { abortable, throwIfAborted } from './abortable'
import { catalogueReachable, resetCatalogueReachability, setCatalogueFetch } from './catalogue-fetch'
import type { RemoteFetch } from './guarded-fetch'
import { uniqueSortedCharacters } from './downloaded-font-cache'
import { parseFontStyle } from './style-names'

export type WebFontProviderId = 'google' | 'fontsource' | 'bunny' | 'fontshare'

/** In the order providers are asked. */
export const WEB_FONT_PROVIDERS: readonly { id: WebFontProviderId; label: string; enabledByDefault: boolean }[] = [
  { id: 'google', label: 'Google Fonts', enabledByDefault: true },
  { id: 'fontsource', label: 'Fontsource', enabledByDefault: true },
  { id: 'bunny', label: 'Bunny Fonts', enabledByDefault: false },
  { id: 'fontshare', label: 'Fontshare', enabledByDefault: false },
]

const FACTORIES = {
  google: providers.google,
  fontsource: providers.fontsource,
  bunny: providers.bunny,
  fontshare: providers.fontshare,
} as const

const FORMAT_PREFERENCE: readonly (readonly string[])[] = [['truetype', 'ttf'], ['opentype', 'otf'], ['woff2'], ['woff']]
const BASE_SUBSETS = ['latin', 'latin-ext', 'vietnamese', 'cyrillic', 'cyrillic-ext', 'greek', 'greek-ext']

export function subsetsForCoverage(coverage: string): string[] {
  const subsets = [...BASE_SUBSETS]
  const add = (...names: string[]) => names.forEach((name) => subsets.includes(name) || subsets.push(name))
  if (/\p{Script=Arabic}/u.test(coverage)) add('arabic')
  if (/\p{Script=Hangul}/u.test(coverage)) add('korean')
  if (/[\p{Script=Hiragana}\p{Script=Katakana}]/u.test(coverage)) add('japanese')
  if (/\p{Script=Han}/u.test(coverage)) add('chinese-simplified', 'chinese-traditional', 'japanese')
  return subsets
}

export function requestKey(provider: WebFontProviderId, family: string, style: string, characters: string): string {
  return `${provider}|${family}|${style}|${uniqueSortedCharacters(characters)}`
}

function preferredSource(face: FontFaceData): RemoteFontSource | undefined {
  const remote = face.src.filter((source): source is RemoteFontSource => 'url' in source && !!source.url)
  for (const formats of FORMAT_PREFERENCE) {
    const match = remote.find((source) => source.format && formats.includes(source.format))
    if (match) return match
  }
  return remote[0]
}

export interface FetchedFont {
  provider: WebFontProviderId
  buffers: ArrayBuffer[]
}

export class WebFontProviders {
  enabled = new Set<WebFontProviderId>()
  private readonly unifontPromises = new Map<WebFontProviderId, Promise<Unifont<never>>>()
  private readonly familiesCache = new Map<WebFontProviderId, string[]>()
  private readonly familiesPromises = new Map<WebFontProviderId, Promise<string[]>>()
  readonly failedFonts = new Set<string>()
  private readonly fontPromises = new Map<string, Promise<ArrayBuffer[]>>()
  private remoteFetch: RemoteFetch | undefined

  setEnabled(ids: Iterable<WebFontProviderId>): void {
    this.enabled = new Set(ids)
    this.failedFonts.clear()
  }

  setRemoteFetch(remoteFetch: RemoteFetch | undefined): void {
    this.remoteFetch = remoteFetch
    resetCatalogueReachability()
    setCatalogueFetch(remoteFetch && ((input, init) => remoteFetch(String(input instanceof Request ? input.url : input), init)))
    this.unifontPromises.clear()
    this.familiesCache.clear()
    this.familiesPromises.clear()
    this.failedFonts.clear()
  }

  hasRemoteFetch(): boolean {
    return this.remoteFetch !== undefined
  }

  resetFailures(family?: string, style?: string): void {
    resetCatalogueReachability()
    if (family === undefined) return this.failedFonts.clear()
    for (const key of [...this.failedFonts]) {
      const [, keyFamily, keyStyle] = key.split('|')
      if (keyFamily === family && (style === undefined || keyStyle === style)) this.failedFonts.delete(key)
    }
  }

  private client(id: WebFontProviderId): Promise<Unifont<never>> {
    let client = this.unifontPromises.get(id)
    if (!client) {
      client = createUnifont([FACTORIES[id]()] as never, { throwOnError: false }) as Promise<Unifont<never>>
      this.unifontPromises.set(id, client)
    }
    return client
  }

  listFamilies(id: WebFontProviderId): Promise<string[]> {
    const cached = this.familiesCache.get(id)
    if (cached) return Promise.resolve(cached)
    // Nothing is cached: the list is asked for again once the catalogues can be reached.
    if (this.remoteFetch && !catalogueReachable()) return Promise.resolve([])
    let pending = this.familiesPromises.get(id)
    if (!pending) {
      pending = this.loadFamilies(id)
      this.familiesPromises.set(id, pending)
    }
    return pending
  }

  private async loadFamilies(id: WebFontProviderId): Promise<string[]> {
    if (!this.remoteFetch) return []
    let families: string[] = []
    try {
      const names = (await (await this.client(id)).listFonts([id] as never)) ?? []
      families = [...new Set(names)].sort((a, b) => a.localeCompare(b))
    } catch {
      families = []
    }
    this.familiesCache.set(id, families)
    this.familiesPromises.delete(id)
    return families
  }

  async fetchFont(candidates: readonly string[], style: string, coverage: string, signal?: AbortSignal): Promise<FetchedFont | undefined> {
    if (this.enabled.size === 0 || !this.remoteFetch) return undefined
    for (const family of candidates) {
      for (const { id } of WEB_FONT_PROVIDERS) {
        if (!this.enabled.has(id)) continue
        throwIfAborted(signal)
        const buffers = await this.fetchFrom(id, family, style, coverage, signal)
        if (buffers.length) return { provider: id, buffers }
      }
    }
    return undefined
  }

  private async fetchFrom(id: WebFontProviderId, family: string, style: string, coverage: string, signal?: AbortSignal): Promise<ArrayBuffer[]> {
    const key = requestKey(id, family, style, coverage)
    if (this.failedFonts.has(key)) return []
    if (signal) {
      const buffers = await this.download(id, family, style, coverage, signal)
      if (!buffers.length && !signal.aborted) this.failedFonts.add(key)
      return buffers
    }
    let shared = this.fontPromises.get(key)
    if (!shared) {
      shared = this.download(id, family, style, coverage).finally(() => this.fontPromises.delete(key))
      this.fontPromises.set(key, shared)
    }
    const buffers = await shared
    if (!buffers.length) this.failedFonts.add(key)
    return buffers
  }

  private async download(id: WebFontProviderId, family: string, style: string, coverage: string, signal?: AbortSignal): Promise<ArrayBuffer[]> {
    const remoteFetch = this.remoteFetch
    if (!remoteFetch || !catalogueReachable()) return []
    try {
      const { weight, italic } = parseFontStyle(style)
      const client = await abortable(this.client(id), signal)
      const glyphs = id === 'google' && coverage ? { options: { google: { experimental: { glyphs: [...coverage] } } } } : {}
      const resolved = await abortable(
        client.resolveFont(
          family,
          { weights: [String(weight)], styles: [italic ? 'italic' : 'normal'], formats: ['ttf', 'otf', 'woff2', 'woff'], subsets: subsetsForCoverage(coverage), ...glyphs } as never,
          [id] as never,
        ),
        signal,
      )
      const faces = resolved.fonts ?? []
      const best = Math.min(...faces.map((face) => face.meta?.priority ?? 0))
      const urls = new Map<string, RequestInit | undefined>()
      for (const face of faces) {
        if ((face.meta?.priority ?? 0) !== best) continue
        const source = preferredSource(face)
        if (source && !urls.has(source.url)) urls.set(source.url, face.meta?.init)
      }
      const buffers: ArrayBuffer[] = []
      for (const [url, init] of urls) {
        throwIfAborted(signal)
        const response = await remoteFetch(url, { ...init, signal })
        if (response.ok) buffers.push(await response.arrayBuffer())
      }
      throwIfAborted(signal)
      return buffers
    } catch (error) {
      if (signal?.aborted) throw error
      return []
    }
  }
}
