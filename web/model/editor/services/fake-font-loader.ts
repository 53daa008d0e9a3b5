import type { FontLoader } from './font-loader'

/**
 * A font loader for tests over a fixed table of faces keyed "family|style". Requests are logged;
 * an aborted signal rejects with its reason, as the real loader does.
 */
export class FakeFontLoader implements FontLoader {
  readonly requests: { family: string; style: string; characters: string }[] = []

  constructor(private readonly faces: ReadonlyMap<string, ArrayBuffer> = new Map()) {}

  async loadFont(family: string, style = 'Regular', characters = '', signal?: AbortSignal): Promise<ArrayBuffer | undefined> {
    signal?.throwIfAborted()
    this.requests.push({ family, style, characters })
    return this.faces.get(`${family}|${style}`)
  }
}
