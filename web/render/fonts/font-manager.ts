// The one owner of the page's font bytes: finds a face in the loaded fonts, the desktop's installed fonts, the
// browser's local fonts, the built-in fonts, the downloaded-font cache and the online catalogues, in that order,
// and registers what it finds (font-registry.ts).
import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import { BUILTIN_FONTS, fetchFromPage, type BundledFontReader } from './builtin-fonts'
import { uniqueSortedCharacters, type DownloadedFontCache } from './downloaded-font-cache'
import { fallbackSpec } from './fallback-specs'
import { FontRegistry, type FontSource } from './font-registry'
import type { RemoteFetch } from './guarded-fetch'
import { findMatchingLocalFont, type LocalFontRecord } from './local-font-match'
import { CJK_SCRIPTS, type FallbackScript } from './scripts'
import { DEFAULT_FONT_STYLE, faceKey, stripFamilySuffix, styleNameForWeight } from './style-names'
import { DEFAULT_FONT_FAMILY } from '../../model/graph/nodes/editor-constants'
import { isVariableFont } from './variable-font'
import { WEB_FONT_PROVIDERS, WebFontProviders, type WebFontProviderId } from './web-font-providers'

export type { FontSource } from './font-registry'
export type HostFontLoader = (family: string, style: string) => Promise<ArrayBuffer | undefined>
export type LocalFontAccessState = 'prompt' | 'granted' | 'denied' | 'unsupported'
export interface FontFamilyOption {
  family: string
  source: FontSource
}

interface LocalFontData extends LocalFontRecord {
  blob(): Promise<Blob>
}
type QueryLocalFonts = () => Promise<LocalFontData[]>

const queryLocalFontsOf = (): QueryLocalFonts | undefined =>
  typeof window !== 'undefined' && 'queryLocalFonts' in window ? (window.queryLocalFonts as QueryLocalFonts) : undefined

const toArrayBuffer = (bytes: ArrayBuffer | Uint8Array): ArrayBuffer =>
  bytes instanceof ArrayBuffer ? bytes : (bytes.slice().buffer as ArrayBuffer)

const warn = (beginning: string, family: string, style: string, error: unknown) =>
  console.warn(`${beginning}"${family}" ${style}:`, error)

export class FontManager {
  readonly registry = new FontRegistry()
  readonly webFonts = new WebFontProviders()
  private readonly remoteCoverage = new Map<string, Set<string>>()
  private readonly blockedNodeIds = new Set<string>()
  private localFonts: LocalFontData[] | undefined
  private localFontAccessState: LocalFontAccessState = queryLocalFontsOf() ? 'prompt' : 'unsupported'
  private downloadedFontCache: DownloadedFontCache | undefined
  private fallbackUserAgent: string | undefined
  private hostFontLoader: HostFontLoader | undefined
  private bundledFontReader: BundledFontReader = fetchFromPage
  private readonly fallbackFamilies: Record<'cjk' | 'arabic', string[]> = { cjk: [], arabic: [] }
  private readonly fallbackOnce: Partial<Record<'cjk' | 'arabic', Promise<string[]>>> = {}

  // Renderer attachment.
  attachProvider(canvasKit: CanvasKit, provider: TypefaceFontProvider): void {
    this.registry.attach(canvasKit, provider)
  }
  detachProvider(provider?: TypefaceFontProvider): void {
    this.registry.detach(provider)
  }
  get provider(): TypefaceFontProvider | undefined {
    return this.registry.provider
  }
  get generation(): number {
    return this.registry.generation
  }

  // Node blocking.
  blockNodesUntilFontsResolve(ids: Iterable<string>): void {
    for (const id of ids) this.blockedNodeIds.add(id)
  }
  unblockNodes(ids: Iterable<string>): void {
    for (const id of ids) this.blockedNodeIds.delete(id)
  }
  isNodeBlocked(id: string): boolean {
    // Asked for every node of every frame, while hardly any node waits.
    return this.blockedNodeIds.size > 0 && this.blockedNodeIds.has(id)
  }

  // Configuration.
  setDownloadedFontCache(cache: DownloadedFontCache | undefined): void {
    this.downloadedFontCache = cache
  }
  setFallbackUserAgent(userAgent: string | undefined): void {
    this.fallbackUserAgent = userAgent
  }
  setHostFontLoader(loader: HostFontLoader | undefined): void {
    this.hostFontLoader = loader
  }
  setBundledFontReader(reader: BundledFontReader): void {
    this.bundledFontReader = reader
  }
  setOnlineFontProviders(ids: Iterable<WebFontProviderId>): void {
    this.webFonts.setEnabled(ids)
  }
  setWebFontFetch(remoteFetch: RemoteFetch | undefined): void {
    this.webFonts.setRemoteFetch(remoteFetch)
  }
  resetWebFontFailures(family?: string, style?: string): void {
    this.webFonts.resetFailures(family, style)
  }
  enabledOnlineFontProviders(): WebFontProviderId[] {
    return WEB_FONT_PROVIDERS.map(({ id }) => id).filter((id) => this.webFonts.enabled.has(id))
  }

  // Listing.
  localAccessState(): LocalFontAccessState {
    return this.localFontAccessState
  }

  async requestLocalFontAccess(): Promise<FontFamilyOption[]> {
    await this.queryLocalFonts()
    return this.listFamilyOptions()
  }

  private async queryLocalFonts(): Promise<LocalFontData[]> {
    if (this.localFonts) return this.localFonts
    const query = queryLocalFontsOf()
    if (!query) return []
    try {
      const fonts = await query.call(window)
      const seen = new Set<string>()
      this.localFonts = fonts.filter((font) => !seen.has(faceKey(font.family, font.style)) && !!seen.add(faceKey(font.family, font.style)))
      this.localFontAccessState = 'granted'
    } catch {
      this.localFontAccessState = 'denied'
      this.localFonts = []
    }
    return this.localFonts
  }

  listFamilies(provider: WebFontProviderId): Promise<string[]> {
    return this.webFonts.listFamilies(provider)
  }

  preloadWebFontFamilies(): void {
    for (const id of this.enabledOnlineFontProviders()) void this.webFonts.listFamilies(id)
  }

  async listFamilyOptions(): Promise<FontFamilyOption[]> {
    const options = new Map<string, FontSource>([[DEFAULT_FONT_FAMILY, 'bundled']])
    const lists = await Promise.all(this.enabledOnlineFontProviders().map(async (id) => [id, await this.webFonts.listFamilies(id)] as const))
    for (const [id, families] of lists) for (const family of families) if (!options.has(family)) options.set(family, id)
    const local = this.localFontAccessState === 'granted' ? await this.queryLocalFonts() : []
    for (const font of local) options.set(font.family, 'local')
    return [...options].map(([family, source]) => ({ family, source })).sort((a, b) => a.family.localeCompare(b.family))
  }

  // Queries.
  loadedFontSource(family: string, style = DEFAULT_FONT_STYLE): FontSource | undefined {
    return this.registry.source(family, style)
  }
  isLoaded(family: string): boolean {
    return this.registry.isLoaded(family)
  }
  isStyleLoaded(family: string, style = DEFAULT_FONT_STYLE): boolean {
    return this.registry.loadedData(family, style) !== undefined
  }
  loadedData(family: string, style = DEFAULT_FONT_STYLE): ArrayBuffer | undefined {
    return this.registry.loadedData(family, style)
  }
  renderFamily(family: string, _style?: string): string {
    return family
  }
  coverageOf(family: string, style: string): ReadonlySet<string> | undefined {
    return this.remoteCoverage.get(faceKey(family, style))
  }
  remoteStyleNeedsCoverage(family: string, style: string, characters: string): boolean {
    const coverage = this.remoteCoverage.get(faceKey(family, style))
    return !!coverage && [...characters].some((character) => !coverage.has(character))
  }

  // Registration.
  registerAndCache(family: string, style: string, bytes: ArrayBuffer, source: FontSource): ArrayBuffer {
    return this.registry.store(family, style, bytes, source)
  }
  registerSupplemental(family: string, style: string, bytes: ArrayBuffer): void {
    this.registry.storeSupplemental(family, style, bytes)
  }
  registerFontInCanvasKit(family: string, bytes: ArrayBuffer): void {
    this.registry.registerFamily(family, bytes)
  }
  registerFontInProvider(provider: TypefaceFontProvider, family: string, bytes: ArrayBuffer): boolean {
    return this.registry.registerInProvider(provider, family, bytes)
  }
  registerFontInBrowser(family: string, style: string, bytes: ArrayBuffer): void {
    this.registry.registerInBrowser(family, style, bytes)
  }
  markLoaded(family: string, style: string, bytes: ArrayBuffer, source: FontSource = 'registered'): ArrayBuffer {
    return this.registerAndCache(family, style, bytes, source)
  }

  // Loading.
  async loadFont(family: string, style = DEFAULT_FONT_STYLE, characters = '', signal?: AbortSignal): Promise<ArrayBuffer | undefined> {
    const loaded = this.registry.loadedData(family, style)
    if (loaded) {
      this.registry.registerFace(family, style)
      if (characters && this.remoteStyleNeedsCoverage(family, style, characters)) {
        return (await this.loadRemoteFont(family, style, characters, signal)) ?? loaded
      }
      return loaded
    }
    return (
      (await this.loadLocalFont(family, style)) ??
      (await this.loadCachedFont(family, style, characters)) ??
      (await this.loadRemoteFont(family, style, characters, signal))
    )
  }

  ensureNodeFont(family: string, weight: number): Promise<ArrayBuffer | undefined> {
    return this.loadFont(family, styleNameForWeight(weight))
  }

  async loadLocalFont(family: string, style = DEFAULT_FONT_STYLE, source: FontSource = 'local', allowVariable = false): Promise<ArrayBuffer | undefined> {
    const loaded = this.registry.loadedData(family, style)
    if (loaded) {
      this.registry.registerFace(family, style)
      return loaded
    }
    const fromMachine = (await this.loadHostFont(family, style)) ?? (await this.findLocalFont(family, style, allowVariable))
    if (fromMachine) return this.registerAndCache(family, style, fromMachine, source)
    const bundled = await this.fetchBundledFont(family, style)
    return bundled && this.registerAndCache(family, style, bundled, source === 'local' ? 'bundled' : source)
  }

  async loadHostFont(family: string, style = DEFAULT_FONT_STYLE): Promise<ArrayBuffer | undefined> {
    if (!this.hostFontLoader) return undefined
    try {
      return await this.hostFontLoader(family, style)
    } catch (error) {
      warn('Host fallback font load failed for ', family, style, error)
      return undefined
    }
  }

  async findLocalFont(family: string, style = DEFAULT_FONT_STYLE, allowVariable = false): Promise<ArrayBuffer | undefined> {
    if (this.localFontAccessState !== 'granted') return undefined
    try {
      const match = findMatchingLocalFont(await this.queryLocalFonts(), family, style)
      if (!match) return undefined
      const bytes = await (await match.blob()).arrayBuffer()
      return !allowVariable && isVariableFont(bytes) ? undefined : bytes
    } catch (error) {
      warn('Local font access failed for ', family, style, error)
      return undefined
    }
  }

  async fetchBundledFont(family: string, style = DEFAULT_FONT_STYLE): Promise<ArrayBuffer | undefined> {
    const resource = BUILTIN_FONTS.get(faceKey(family, style))
    if (!resource) return undefined
    try {
      const bytes = await this.bundledFontReader(resource)
      return bytes && !isVariableFont(bytes) ? bytes : undefined
    } catch (error) {
      warn('Bundled font load failed for ', family, style, error)
      return undefined
    }
  }

  async readDownloadedFont(family: string, style: string, characters = ''): Promise<ArrayBuffer | undefined> {
    if (!this.downloadedFontCache) return undefined
    try {
      const bytes = await this.downloadedFontCache.read(family, style, characters)
      return bytes && !isVariableFont(bytes) ? toArrayBuffer(bytes) : undefined
    } catch (error) {
      warn('Downloaded font cache read failed for ', family, style, error)
      return undefined
    }
  }

  async writeDownloadedFont(family: string, style: string, bytes: ArrayBuffer, characters = ''): Promise<void> {
    try {
      await this.downloadedFontCache?.write(family, style, new Uint8Array(bytes), characters)
    } catch (error) {
      warn('Downloaded font cache write failed for ', family, style, error)
    }
  }

  async loadCachedFont(family: string, style = DEFAULT_FONT_STYLE, characters = ''): Promise<ArrayBuffer | undefined> {
    const bytes = await this.readDownloadedFont(family, style, characters)
    if (!bytes) return undefined
    this.addCoverage(family, style, characters)
    return this.registerAndCache(family, style, bytes, 'cache')
  }

  async loadRemoteFont(family: string, style = DEFAULT_FONT_STYLE, characters = '', signal?: AbortSignal): Promise<ArrayBuffer | undefined> {
    if (!this.webFonts.hasRemoteFetch()) return undefined
    const key = faceKey(family, style)
    const coverage = this.remoteCoverage.get(key)
    if (characters && coverage && [...characters].every((character) => coverage.has(character))) {
      return this.registry.loadedData(family, style)
    }
    const coverageText = uniqueSortedCharacters([...(coverage ?? [])].join('') + characters)
    const candidates = [...new Set([family, stripFamilySuffix(family)])]
    try {
      const fetched = await this.webFonts.fetchFont(candidates, style, coverageText, signal)
      const [first, ...rest] = fetched?.buffers ?? []
      if (!fetched || !first) return undefined
      await this.writeDownloadedFont(family, style, first, coverageText)
      signal?.throwIfAborted()
      const bytes = this.registerAndCache(family, style, first, fetched.provider)
      this.addCoverage(family, style, coverageText)
      for (const extra of rest) this.registerSupplemental(family, style, extra)
      return bytes
    } catch (error) {
      if (signal?.aborted) throw error
      warn('Web font fetch failed for ', family, style, error)
      return undefined
    }
  }

  private addCoverage(family: string, style: string, characters: string): void {
    const key = faceKey(family, style)
    const coverage = this.remoteCoverage.get(key) ?? new Set<string>()
    for (const character of characters) coverage.add(character)
    this.remoteCoverage.set(key, coverage)
  }

  // Fallback families.
  getCJKFallbackFamilies(): string[] {
    return [...this.fallbackFamilies.cjk]
  }
  getArabicFallbackFamilies(): string[] {
    return [...this.fallbackFamilies.arabic]
  }
  /** Puts `family` first among the fallback families of its kind. */
  setCJKFallbackFamily(family: string): void {
    this.preferFallback('cjk', family)
  }
  setArabicFallbackFamily(family: string): void {
    this.preferFallback('arabic', family)
  }
  private preferFallback(kind: 'cjk' | 'arabic', family: string): void {
    const list = this.fallbackFamilies[kind]
    const at = list.indexOf(family)
    if (at >= 0) list.splice(at, 1)
    list.unshift(family)
  }

  /**
   * Finds fallback families for a script: the families listed for it that this machine has (loaded, installed, local
   * to the browser or built in), then, when none was found or characters are given, the online ones.
   */
  async ensureFallbackFamilies(
    script: FallbackScript,
    list: string[],
    options: { allowVariableLocalFonts?: boolean } = {},
    characters = '',
    signal?: AbortSignal,
  ): Promise<string[]> {
    const spec = fallbackSpec(script, this.fallbackUserAgent)
    const add = (family: string) => list.includes(family) || list.push(family)
    for (const family of spec.localFamilies) {
      signal?.throwIfAborted()
      const source = this.loadedFontSource(family) ?? 'fallback'
      if (await this.loadLocalFont(family, DEFAULT_FONT_STYLE, source, options.allowVariableLocalFonts)) add(family)
    }
    if (list.length === 0 || characters) {
      const remote = await Promise.all(spec.remoteFamilies.map((family) => this.loadRemoteFont(family, DEFAULT_FONT_STYLE, characters, signal)))
      spec.remoteFamilies.forEach((family, i) => remote[i] && add(family))
    }
    return list
  }

  ensureCJKFallback(): Promise<string[]> {
    return this.ensureOnce('cjk')
  }
  ensureArabicFallback(): Promise<string[]> {
    return this.ensureOnce('arabic')
  }
  private ensureOnce(kind: 'cjk' | 'arabic'): Promise<string[]> {
    const list = this.fallbackFamilies[kind]
    if (list.length) return Promise.resolve([...list])
    this.fallbackOnce[kind] ??= this.ensureFallbackFamilies(kind, list).then((families) => [...families])
    return this.fallbackOnce[kind]
  }

  async ensureFallbackPack(scripts: readonly FallbackScript[] = ['cjk', 'arabic'], characters = '', signal?: AbortSignal): Promise<Map<FallbackScript, string[]>> {
    const result = new Map<FallbackScript, string[]>()
    for (const script of scripts) {
      const kind = CJK_SCRIPTS.includes(script) ? 'cjk' : 'arabic'
      const list = this.fallbackFamilies[kind]
      let families: string[]
      if (signal) families = await this.ensureFallbackFamilies(script, list, { allowVariableLocalFonts: script === 'cjk' }, characters, signal)
      else if (!characters && (script === 'cjk' || script === 'arabic')) families = await this.ensureOnce(script)
      else families = await this.ensureFallbackFamilies(script, list, {}, characters)
      result.set(script, [...families])
    }
    return result
  }

  /** Every fallback family found so far, CJK first: what paragraphs append to their family lists. */
  fallbackFamilyList(): string[] {
    return [...this.fallbackFamilies.cjk, ...this.fallbackFamilies.arabic]
  }
}

export const fontManager = new FontManager()
