// Test support: a font catalogue on 127.0.0.1 that answers like the Fontsource API and its CDN, serving font files
// from Debian's packages, plus the transport that sends the catalogue hosts' URLs to it.
import { readFileSync } from 'node:fs'
import { createServer, type Server } from 'node:http'
import type { AddressInfo } from 'node:net'

export const CATALOGUE_FILES = {
  dejavu: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
  dejavuBold: '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf',
  naskh: '/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf',
  wqy: '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc',
} as const

interface CatalogueFamily {
  id: string
  family: string
  subsets: string[]
  files: Record<string, keyof typeof CATALOGUE_FILES>
}

const FAMILIES: CatalogueFamily[] = [
  { id: 'catalogue-sans', family: 'Catalogue Sans', subsets: ['latin'], files: { '400': 'dejavu', '700': 'dejavuBold' } },
  { id: 'noto-sans-sc', family: 'Noto Sans SC', subsets: ['latin', 'chinese-simplified'], files: { '400': 'wqy' } },
  { id: 'noto-naskh-arabic', family: 'Noto Naskh Arabic', subsets: ['latin', 'arabic'], files: { '400': 'naskh' } },
]

const CDN = 'https://cdn.jsdelivr.net/fontsource/fonts'
// Taken at load, so tests that forbid the global fetch still reach this server.
const localFetch = globalThis.fetch.bind(globalThis)

function detail(family: CatalogueFamily) {
  const variants: Record<string, Record<string, Record<string, { url: Record<string, string> }>>> = {}
  for (const weight of Object.keys(family.files)) {
    variants[weight] = { normal: {} }
    // One file per weight serves every subset, as the URL is the same for each.
    for (const subset of family.subsets) variants[weight]!.normal![subset] = { url: { ttf: `${CDN}/${family.id}@latest/${weight}-normal.ttf` } }
  }
  return { id: family.id, family: family.family, variants, unicodeRange: {} }
}

export interface FakeCatalogue {
  origin: string
  /** Requests served so far, by path. */
  requests: string[]
  fileRequests(): number
  /** Sends the catalogue hosts' URLs to this server; any other URL fails. */
  transport(input: string, init?: RequestInit): Promise<Response>
  close(): Promise<void>
}

export async function startFakeCatalogue(): Promise<FakeCatalogue> {
  const requests: string[] = []
  const server: Server = createServer((request, response) => {
    const path = request.url ?? ''
    requests.push(path)
    const send = (status: number, body: string | Buffer, type = 'application/json') => {
      response.writeHead(status, { 'content-type': type })
      response.end(body)
    }
    if (path === '/api/v1/fonts') {
      return send(200, JSON.stringify(FAMILIES.map((f) => ({ id: f.id, family: f.family, subsets: f.subsets, weights: Object.keys(f.files).map(Number), styles: ['normal'], defSubset: 'latin', variable: false }))))
    }
    const familyMatch = /^\/api\/v1\/fonts\/([a-z-]+)$/.exec(path)
    const family = familyMatch && FAMILIES.find((f) => f.id === familyMatch[1])
    if (family) return send(200, JSON.stringify(detail(family)))
    const fileMatch = /^\/cdn\/fontsource\/fonts\/([a-z-]+)@latest\/(\d+)-normal\.ttf$/.exec(path)
    const file = fileMatch && FAMILIES.find((f) => f.id === fileMatch[1])?.files[fileMatch[2]!]
    if (file) return send(200, readFileSync(CATALOGUE_FILES[file]), 'font/ttf')
    send(404, '{}')
  })
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve))
  const origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`
  return {
    origin,
    requests,
    fileRequests: () => requests.filter((path) => path.startsWith('/cdn/')).length,
    transport(input, init) {
      const url = new URL(input)
      if (url.hostname === 'api.fontsource.org') return localFetch(`${origin}/api${url.pathname}${url.search}`, init)
      if (url.hostname === 'cdn.jsdelivr.net') return localFetch(`${origin}/cdn${url.pathname}`, init)
      return Promise.reject(new Error(`not in the fake catalogue: ${url.hostname}`))
    },
    close: () => new Promise((resolve) => server.close(() => resolve())),
  }
}
