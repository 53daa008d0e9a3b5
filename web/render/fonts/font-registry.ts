// The loaded font bytes of the page and their registration with CanvasKit font providers and the page's own font
// set. Registration is by buffer identity: each buffer is registered once per provider and family.
import type { CanvasKit, TypefaceFontProvider } from 'canvaskit-wasm'
import { faceKey, parseFontStyle } from './style-names'
import type { WebFontProviderId } from './web-font-providers'

export type FontSource = 'registered' | 'local' | 'bundled' | 'cache' | 'fallback' | WebFontProviderId

interface AttachedProvider {
  canvasKit: CanvasKit
  provider: TypefaceFontProvider
}

let providerRegistrations = 0

/** Counts the faces registered with any font provider, by any registry: what a provider can find changes with it. */
export function providerRegistrationCount(): number {
  return providerRegistrations
}

export class FontRegistry {
  private readonly loadedFamilies = new Map<string, ArrayBuffer>()
  private readonly loadedFamilySources = new Map<string, FontSource>()
  private readonly supplementalFamilyData = new Map<string, ArrayBuffer[]>()
  private readonly familyOfKey = new Map<string, string>()
  private fontProviders: AttachedProvider[] = []
  private readonly providerRegistrations = new Map<TypefaceFontProvider, Map<string, Set<ArrayBuffer>>>()
  private registrationGeneration = 0

  get generation(): number {
    return this.registrationGeneration
  }

  get provider(): TypefaceFontProvider | undefined {
    return this.fontProviders.at(-1)?.provider
  }

  get canvasKit(): CanvasKit | undefined {
    return this.fontProviders.at(-1)?.canvasKit
  }

  loadedData(family: string, style: string): ArrayBuffer | undefined {
    return this.loadedFamilies.get(faceKey(family, style))
  }

  source(family: string, style: string): FontSource | undefined {
    return this.loadedFamilySources.get(faceKey(family, style))
  }

  setSource(family: string, style: string, source: FontSource): void {
    this.loadedFamilySources.set(faceKey(family, style), source)
  }

  isLoaded(family: string): boolean {
    for (const loadedFamily of this.familyOfKey.values()) if (loadedFamily === family) return true
    return false
  }

  supplementalData(family: string, style: string): readonly ArrayBuffer[] {
    return this.supplementalFamilyData.get(faceKey(family, style)) ?? []
  }

  /** Makes `bytes` the face's data; earlier different data stays registered as supplemental data. */
  store(family: string, style: string, bytes: ArrayBuffer, source: FontSource): ArrayBuffer {
    const key = faceKey(family, style)
    const current = this.loadedFamilies.get(key)
    this.loadedFamilySources.set(key, source)
    this.familyOfKey.set(key, family)
    if (current === bytes) {
      this.registerFamily(family, bytes)
      return bytes
    }
    if (current) this.addSupplemental(key, current)
    this.loadedFamilies.set(key, bytes)
    this.registerFamily(family, bytes)
    this.registerInBrowser(family, style, bytes)
    return bytes
  }

  storeSupplemental(family: string, style: string, bytes: ArrayBuffer): void {
    const key = faceKey(family, style)
    this.familyOfKey.set(key, family)
    this.addSupplemental(key, bytes)
    this.registerFamily(family, bytes)
  }

  /** Registers a face's data and its supplemental buffers with every attached provider. */
  registerFace(family: string, style: string): void {
    const key = faceKey(family, style)
    const bytes = this.loadedFamilies.get(key)
    if (bytes) this.registerFamily(family, bytes)
    for (const extra of this.supplementalFamilyData.get(key) ?? []) this.registerFamily(family, extra)
  }

  registerFamily(family: string, bytes: ArrayBuffer): void {
    for (const { provider } of this.fontProviders) this.registerInProvider(provider, family, bytes)
  }

  registerInProvider(provider: TypefaceFontProvider, family: string, bytes: ArrayBuffer): boolean {
    if (bytes.byteLength < 4) return false
    let families = this.providerRegistrations.get(provider)
    if (!families) this.providerRegistrations.set(provider, (families = new Map()))
    let buffers = families.get(family)
    if (!buffers) families.set(family, (buffers = new Set()))
    if (buffers.has(bytes)) return true
    try {
      provider.registerFont(bytes, family)
    } catch {
      return false
    }
    buffers.add(bytes)
    this.registrationGeneration++
    providerRegistrations++
    return true
  }

  registerInBrowser(family: string, style: string, bytes: ArrayBuffer): void {
    if (typeof document === 'undefined' || typeof FontFace === 'undefined' || !document.fonts) return
    const { weight } = parseFontStyle(style)
    const face = new FontFace(family, bytes, { weight: String(weight), style: style.toLowerCase().includes('italic') ? 'italic' : 'normal' })
    face.load().then(
      (loaded) => document.fonts.add(loaded),
      (error: unknown) => console.warn(`Failed to load font "${family}" (${style})`, error),
    )
  }

  attach(canvasKit: CanvasKit, provider: TypefaceFontProvider): void {
    this.fontProviders = this.fontProviders.filter((entry) => entry.provider !== provider)
    this.fontProviders.push({ canvasKit, provider })
    this.registrationGeneration++
    for (const [key, bytes] of this.loadedFamilies) this.registerInProvider(provider, this.familyOfKey.get(key)!, bytes)
    for (const [key, buffers] of this.supplementalFamilyData) {
      for (const bytes of buffers) this.registerInProvider(provider, this.familyOfKey.get(key)!, bytes)
    }
  }

  detach(provider?: TypefaceFontProvider): void {
    this.fontProviders = provider ? this.fontProviders.filter((entry) => entry.provider !== provider) : []
    if (provider) this.providerRegistrations.delete(provider)
    else this.providerRegistrations.clear()
  }

  private addSupplemental(key: string, bytes: ArrayBuffer): void {
    const list = this.supplementalFamilyData.get(key) ?? []
    if (!list.includes(bytes)) list.push(bytes)
    this.supplementalFamilyData.set(key, list)
  }
}
