import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { invoke, isDesktopHost } from '../../platform/host/host'
import { byteArgument } from '../../platform/host/byte-argument'
import { findCoverPage } from '../../model/graph/tree/cover-page'
import { deflatedFigSchema, initFigCodec } from './fig-schema'
import { FALLBACK_THUMBNAIL_PNG, figMetaJSON, imageEntries, type FigFileParts } from './fig-file-parts'
import { decodeSchemaChunk } from './kiwi-codec'
import { compileKiwiEncoder, type KiwiEncoder } from './kiwi-encoder'
import { getOpenedFigBytes, getOriginalFigBytes, openedBytesRegistration } from './opened-bytes'
import { readOpenedRecords, type OpenedRecordSource } from './opened-records'
import { packFigArchive } from './pack-fig-archive'
import { packInWorker } from './pack-in-worker'
import { parseFigArchive } from './parse-fig-archive'
import { buildFigPagesInSlices } from './populate-fig-pages'
import { sceneDataInSlices } from './scene-data-in-slices'
import type { OriginalRecords } from './scene-to-node-changes'

/** Draws a page as a PNG of at most 512 × 512, or null when it cannot. */
export type ThumbnailProvider = (graph: SceneGraph, pageId: string) => Uint8Array | null | Promise<Uint8Array | null>

export interface BuildFigFileOptions {
  thumbnail?: ThumbnailProvider
  thumbnailPageId?: string
  /** How long to wait for the decode worker's copy of the opened file before writing without it. */
  openedBytesTimeoutMs?: number
}

const OPENED_BYTES_TIMEOUT_MS = 30_000

function withTimeout<T>(promise: Promise<T>, ms: number, fallback: T): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined
  const late = new Promise<T>((resolve) => (timer = setTimeout(() => resolve(fallback), ms)))
  return Promise.race([promise.catch(() => fallback), late]).finally(() => clearTimeout(timer))
}

/** Encoders compiled for a document's schema chunk, with the kept records' schema chunk they accept. */
const encoders = new WeakMap<Uint8Array, { kept: Uint8Array | null; codec: KiwiEncoder }>()

/** The encoder of the document's own schema, which writes the opened file's kept records as they are. */
async function codecFor(graph: SceneGraph, kept: Uint8Array | null): Promise<{ codec: KiwiEncoder; schemaDeflated: Uint8Array }> {
  const schemaDeflated = graph.figSchemaDeflated
  if (!schemaDeflated) return { codec: await initFigCodec(), schemaDeflated: deflatedFigSchema() }
  let compiled = encoders.get(schemaDeflated)
  if (compiled?.kept !== kept) {
    compiled = { kept, codec: compileKiwiEncoder(decodeSchemaChunk(schemaDeflated), kept) }
    encoders.set(schemaDeflated, compiled)
  }
  return { codec: compiled.codec, schemaDeflated }
}

/**
 * The opened file's records as the save starts from them: walked, not decoded, when the document
 * keeps the schema they were written with, so that untouched ones are written as their own bytes.
 */
async function openedRecords(graph: SceneGraph, bytes: Uint8Array): Promise<OpenedRecordSource | null> {
  if (!graph.figSchemaDeflated) return null
  try {
    const records = await readOpenedRecords(bytes, graph.figSchemaDeflated)
    return records?.schemaChunk === graph.figSchemaDeflated ? records : null
  } catch {
    // Decoded in full below, which reports what is wrong with it.
    return null
  }
}

/** Opened records already walked, per registration of the opened bytes. */
const walked = new WeakMap<object, OpenedRecordSource>()

async function originalRecords(graph: SceneGraph, timeoutMs: number): Promise<OriginalRecords | OpenedRecordSource | null> {
  // The opened bytes never change while registered: later saves start from the first one's walk.
  const registration = openedBytesRegistration(graph)
  const known = registration ? walked.get(registration) : undefined
  if (known && known.schemaChunk === graph.figSchemaDeflated) return known.again()
  const bytes = await withTimeout(getOpenedFigBytes(graph), timeoutMs, null)
  if (!bytes) return null
  const opened = await openedRecords(graph, bytes)
  if (opened) {
    if (registration && openedBytesRegistration(graph) === registration) walked.set(registration, opened)
    return opened
  }
  try {
    const parsed = parseFigArchive(bytes)
    return { nodeChanges: parsed.nodeChanges, blobs: parsed.blobs }
  } catch (error) {
    console.warn('The opened file could not be read again; writing the document from the editor alone:', error)
    return null
  }
}

async function thumbnailOf(graph: SceneGraph, options: BuildFigFileOptions): Promise<Uint8Array> {
  const pageId = options.thumbnailPageId ?? findCoverPage(graph)?.id ?? graph.getPages()[0]?.id
  if (!pageId || !options.thumbnail) return FALLBACK_THUMBNAIL_PNG
  return (await options.thumbnail(graph, pageId)) ?? FALLBACK_THUMBNAIL_PNG
}

/** Encodes a document without packing it: the pieces every writer packs. */
export async function buildFigFileParts(graph: SceneGraph, options: BuildFigFileOptions = {}): Promise<FigFileParts> {
  // The opened data inflates off the script while the pages left for later are built, in slices:
  // a save (or a recovery snapshot) of a large document would otherwise hold the page for seconds.
  const reading = originalRecords(graph, options.openedBytesTimeoutMs ?? OPENED_BYTES_TIMEOUT_MS)
  await buildFigPagesInSlices(graph, graph.getPages(true).map((page) => page.id))
  const original = await reading
  const kept = original && 'schemaChunk' in original ? original.schemaChunk : null
  const { codec, schemaDeflated } = await codecFor(graph, kept)
  const kiwiData = await sceneDataInSlices(graph, original, codec)
  return {
    schemaDeflated,
    kiwiData,
    thumbnailPNG: await thumbnailOf(graph, options),
    metaJSON: figMetaJSON(),
    images: imageEntries(graph.images),
    ...(graph.figKiwiVersion !== null ? { figKiwiVersion: graph.figKiwiVersion } : {}),
  }
}

const asBytes = (answer: unknown) =>
  answer instanceof Uint8Array ? answer : new Uint8Array(answer instanceof ArrayBuffer ? answer : (answer as number[]))

/**
 * The bytes of a document as a .fig file: the opened file's own bytes while nothing changed,
 * else the encoded document packed natively on the desktop, in an export worker in a browser, or
 * on the page where there are no workers.
 */
export async function buildFigFile(graph: SceneGraph, options: BuildFigFileOptions = {}): Promise<Uint8Array> {
  const timeout = options.openedBytesTimeoutMs ?? OPENED_BYTES_TIMEOUT_MS
  const opened = await withTimeout(getOriginalFigBytes(graph), timeout, null)
  if (opened) return opened.slice()
  const parts = await buildFigFileParts(graph, options)
  if (isDesktopHost()) {
    const answer = await invoke('build_fig_file', {
      schemaDeflated: byteArgument(parts.schemaDeflated),
      kiwiData: byteArgument(parts.kiwiData),
      thumbnailPng: byteArgument(parts.thumbnailPNG),
      metaJson: parts.metaJSON,
      images: parts.images.map((image) => ({ name: image.name, data: byteArgument(image.data) })),
      ...(parts.figKiwiVersion !== undefined ? { figKiwiVersion: parts.figKiwiVersion } : {}),
    })
    return asBytes(answer)
  }
  if (typeof Worker !== 'undefined' && typeof window !== 'undefined') return packInWorker(parts)
  return packFigArchive(parts)
}
