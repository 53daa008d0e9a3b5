// The fonts module as the rest of the application uses it: start-up, settings of the online catalogues, the
// desktop's system fonts and font cache, and loading the fonts of nodes.
import { useStorage } from '@vueuse/core'
import { watch } from 'vue'
import type { PictureInvalidator } from '../../model/editor/services/renderer-invalidation'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { invoke, isDesktopHost } from '../../platform/host/host'
import type { CacheFiles } from '../../platform/plugins/cache-files'
import { FONT_PROVIDERS_STORAGE_KEY, ONLINE_FONTS_STORAGE_KEY } from '../../platform/storage/local-storage'
import { clearDownloadedFonts, downloadedFontCache, summarizeDownloadedFontCache, type DownloadedFontCacheSummary } from './downloaded-font-cache'
import { scriptsNeedingFallback } from './fallback-needs'
import { fontManager, type FontFamilyOption, type LocalFontAccessState } from './font-manager'
import { guardWebFontFetch, type RemoteFetch } from './guarded-fetch'
import { fileCacheBackend, setCacheBackend } from './kv-cache'
import type { FallbackScript } from './scripts'
import { DEFAULT_FONT_STYLE } from './style-names'
import { collectFontKeys, collectTextScan } from './text-scan'
import { WEB_FONT_PROVIDERS, type WebFontProviderId } from './web-font-providers'

export interface FontFamily {
  family: string
  styles: string[]
}

export const onlineFontsEnabled = useStorage(ONLINE_FONTS_STORAGE_KEY, true)
export const fontProviderSettings = useStorage<Partial<Record<WebFontProviderId, boolean>>>(
  FONT_PROVIDERS_STORAGE_KEY,
  Object.fromEntries(WEB_FONT_PROVIDERS.map(({ id, enabledByDefault }) => [id, enabledByDefault])),
)

/** Every provider whose flag is exactly true while online fonts are on; never Google Fonts in the browser. */
export function effectiveProviders(enabled: unknown, settings: unknown, desktop: boolean): WebFontProviderId[] {
  if (enabled !== true || !settings || typeof settings !== 'object') return []
  return WEB_FONT_PROVIDERS.map(({ id }) => id).filter((id) => (settings as Record<string, unknown>)[id] === true && (desktop || id !== 'google'))
}

watch(
  [onlineFontsEnabled, fontProviderSettings],
  ([enabled, settings]) => fontManager.setOnlineFontProviders(effectiveProviders(enabled, settings, isDesktopHost())),
  { deep: true, immediate: true },
)
fontManager.setFallbackUserAgent(typeof navigator === 'undefined' ? undefined : navigator.userAgent)

/** What the desktop path needs from other areas: file access under the cache root and the HTTP proxy. */
export interface DesktopFontServices {
  cacheFiles?: CacheFiles
  webFontTransport?: RemoteFetch
}

let hooksInstalled = false

/** Installs the desktop hooks, or in the browser the guarded page fetch. Later calls do nothing. */
export function installFontHooks(): void {
  if (hooksInstalled) return
  hooksInstalled = true
  if (isDesktopHost()) {
    fontManager.setHostFontLoader(loadSystemFontBytes)
  } else if (typeof fetch === 'function' && typeof location !== 'undefined') {
    fontManager.setWebFontFetch(guardWebFontFetch((input, init) => fetch(input, init), location.origin))
  }
}

/**
 * Connects the desktop's cache files (the downloaded-font cache starts with them) and HTTP proxy; the same host
 * allow-list and size cap as in the browser guard the proxy.
 */
export function connectDesktopFontServices(services: DesktopFontServices): void {
  if (services.cacheFiles) {
    setCacheBackend(fileCacheBackend(services.cacheFiles))
    fontManager.setDownloadedFontCache(downloadedFontCache)
  }
  if (services.webFontTransport) fontManager.setWebFontFetch(guardWebFontFetch(services.webFontTransport))
}

export async function loadSystemFontBytes(family: string, style = DEFAULT_FONT_STYLE): Promise<ArrayBuffer | undefined> {
  if (!isDesktopHost()) return undefined
  try {
    const answer = await invoke<unknown>('load_system_font', { family, style })
    if (answer instanceof ArrayBuffer) return answer.byteLength ? answer : undefined
    if (answer instanceof Uint8Array) return answer.byteLength ? (answer.slice().buffer as ArrayBuffer) : undefined
    return undefined
  } catch {
    return undefined
  }
}

let systemFonts: Promise<FontFamily[]> | undefined

export function listSystemFonts(): Promise<FontFamily[]> {
  if (!isDesktopHost()) return Promise.resolve([])
  systemFonts ??= invoke<unknown>('list_system_fonts').then(
    (answer) =>
      Array.isArray(answer)
        ? answer.filter((entry): entry is FontFamily => typeof entry?.family === 'string' && Array.isArray(entry?.styles))
        : [],
    () => [],
  )
  return systemFonts
}

const cssString = (text: string) => `"${text.replace(/["\\]/g, '\\$&').replace(/\n/g, ' ')}"`

export async function initializeFonts(): Promise<void> {
  installFontHooks()
  if (isDesktopHost()) {
    const families = await listSystemFonts()
    if (typeof document === 'undefined' || typeof FontFace === 'undefined') return
    for (const { family } of families) {
      try {
        document.fonts.add(new FontFace(family, `local(${cssString(family)})`))
      } catch {
        // A name the page's font set refuses only loses its interface preview.
      }
    }
  }
  // The browser's online catalogues are asked only when a document needs a face or the font list is opened.
}

export async function listFontFamilyOptions(): Promise<FontFamilyOption[]> {
  const options = await fontManager.listFamilyOptions()
  if (!isDesktopHost()) return options
  const byFamily = new Map(options.map((option) => [option.family, option.source]))
  for (const { family } of await listSystemFonts()) byFamily.set(family, 'local')
  return [...byFamily].map(([family, source]) => ({ family, source })).sort((a, b) => a.family.localeCompare(b.family))
}

export async function requestLocalFontAccess(): Promise<FontFamilyOption[]> {
  if (!isDesktopHost()) await fontManager.requestLocalFontAccess()
  return listFontFamilyOptions()
}

export function localFontAccessState(): LocalFontAccessState {
  return isDesktopHost() ? 'granted' : fontManager.localAccessState()
}

export function downloadedFontCacheSummary(): Promise<DownloadedFontCacheSummary> {
  return isDesktopHost() ? summarizeDownloadedFontCache() : Promise.resolve({ count: 0, byteLength: 0, updatedAt: null })
}

export async function clearDownloadedFontCache(): Promise<void> {
  if (isDesktopHost()) await clearDownloadedFonts()
}

export function predownloadFallbackFonts(): Promise<Map<FallbackScript, string[]>> {
  return fontManager.ensureFallbackPack()
}

export function ensureFontLoaded(family: string, style = DEFAULT_FONT_STYLE, characters = '', signal?: AbortSignal): Promise<ArrayBuffer | undefined> {
  installFontHooks()
  return fontManager.loadFont(family, style, characters, signal)
}

export async function resolveFontsForNodes(graph: SceneGraph, nodeIds: readonly string[], renderer?: PictureInvalidator): Promise<boolean> {
  fontManager.blockNodesUntilFontsResolve(nodeIds)
  const generation = fontManager.generation
  try {
    const scan = collectTextScan(graph, nodeIds)
    await Promise.all(collectFontKeys(graph, nodeIds).map(([family, style]) => ensureFontLoaded(family, style, scan.characters)))
    const scripts = scriptsNeedingFallback(scan, { treatUnknownCoverageAsMissing: isDesktopHost() })
    let found = false
    if (scripts.length) {
      const families = await fontManager.ensureFallbackPack(scripts, scan.characters)
      found = [...families.values()].some((list) => list.length > 0)
    }
    const changed = fontManager.generation !== generation
    if (found || (!scripts.length && changed)) {
      for (const node of scan.nodes) if (node.type === 'TEXT') node.textPicture = null
    }
    return changed || scripts.length > 0
  } finally {
    fontManager.unblockNodes(nodeIds)
    renderer?.invalidateAllPictures()
  }
}
