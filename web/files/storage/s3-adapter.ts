// The storage adapter of S3-compatible buckets (AWS S3, Backblaze B2, Cloudflare R2, MinIO …).
import { readFigThumbnail } from '../fig/read-fig-thumbnail'
import { IS_DESKTOP } from '../../platform/host/host'
import {
  CANVASES_PREFIX,
  canvasFigKey,
  canvasIdOfKey,
  canvasMetaKey,
  canvasThumbKey,
  legacyCanvasThumbKey,
  NAMESPACE_MARKER_BODY,
  NAMESPACE_MARKER_KEY,
  THUMBNAIL_CONTENT_TYPE,
} from './bucket-layout'
import { S3Client, type StorageTransport } from './s3-client'
import { CloudCORSError, looksLikeNetworkFailure, S3HttpError } from './s3-errors'
import { S3Objects } from './s3-objects'
import type { S3Config } from './s3-url'
import type { ConnectionTestResult, DocumentMetadata, ListedDocument, StorageAdapter } from './storage-adapter'
import { decodeTypedJson } from './typed-json'

const METADATA_BATCH = 12
const EPOCH = new Date(0).toISOString()
const encode = (text: string) => new TextEncoder().encode(text)

function readMetadata(bytes: Uint8Array | null): Partial<DocumentMetadata> {
  if (!bytes) return {}
  try {
    const value = decodeTypedJson(new TextDecoder().decode(bytes)) as Record<string, unknown> | null
    if (typeof value !== 'object' || value === null || value instanceof Map || Array.isArray(value)) return {}
    return {
      name: typeof value.name === 'string' ? value.name : undefined,
      updatedAt: typeof value.updatedAt === 'string' ? value.updatedAt : undefined,
    }
  } catch {
    return {}
  }
}

export function createS3Adapter(resolveConfig: () => Promise<S3Config>, transport: StorageTransport = IS_DESKTOP ? 'desktop' : 'browser'): StorageAdapter {
  const objects = async () => new S3Objects(new S3Client(await resolveConfig(), transport))

  const ensureNamespace = async (bucket: S3Objects) => {
    if (await bucket.exists(NAMESPACE_MARKER_KEY)) return
    try {
      await bucket.put(NAMESPACE_MARKER_KEY, encode(NAMESPACE_MARKER_BODY), 'application/json')
    } catch (error) {
      if (error instanceof S3HttpError && (error.status === 401 || error.status === 403)) {
        throw new Error('Cannot write to this bucket. Check access permissions and bucket name.')
      }
      throw error
    }
  }

  return {
    async testConnection(): Promise<ConnectionTestResult> {
      const bucket = await objects()
      try {
        await ensureNamespace(bucket)
        await bucket.list(CANVASES_PREFIX)
        return { ok: true, message: 'Connected. Storage namespace is ready.', isCORSFailure: false, corsApplied: false, corsError: null }
      } catch (error) {
        const isCORSFailure = error instanceof CloudCORSError || (transport === 'browser' && looksLikeNetworkFailure(error))
        const message = error instanceof Error ? error.message : String(error)
        return { ok: false, message, isCORSFailure, corsApplied: false, corsError: null }
      }
    },

    async listDocuments(): Promise<ListedDocument[]> {
      const bucket = await objects()
      const canvases = (await bucket.list(CANVASES_PREFIX)).flatMap((object) => {
        const id = canvasIdOfKey(object.key)
        return id === null ? [] : [{ id, lastModified: object.lastModified }]
      })
      const documents: ListedDocument[] = []
      for (let start = 0; start < canvases.length; start += METADATA_BATCH) {
        const batch = canvases.slice(start, start + METADATA_BATCH)
        const metas = await Promise.all(
          batch.map((canvas) =>
            bucket.getValue(canvasMetaKey(canvas.id)).then(
              (value) => readMetadata(value.bytes),
              (error: unknown) => {
                console.warn('[Storage] Document metadata fetch failed:', error)
                return {}
              },
            ),
          ),
        )
        batch.forEach((canvas, k) => {
          const meta = metas[k] as Partial<DocumentMetadata>
          const authoritative = !!meta.name && !!meta.updatedAt
          documents.push({
            id: canvas.id,
            name: authoritative ? (meta.name as string) : canvas.id,
            updatedAt: authoritative ? (meta.updatedAt as string) : (canvas.lastModified ?? EPOCH),
            metadataAuthoritative: authoritative,
          })
        })
      }
      return documents.sort((a, b) => (a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0))
    },

    async getDocument(id, progress, signal) {
      const found = await (await objects()).download(canvasFigKey(id), progress, signal)
      if (!found) throw new Error(`Document not found: ${id}`)
      return found
    },

    async putDocument(id, bytes, meta, progress) {
      const bucket = await objects()
      const etag = await bucket.put(canvasFigKey(id), bytes, 'application/octet-stream', { progress })
      const record = { name: meta.name, updatedAt: meta.updatedAt || new Date().toISOString(), etag }
      await bucket.put(canvasMetaKey(id), encode(JSON.stringify(record)), 'application/json')
      return etag
    },

    async deleteDocument(id) {
      const bucket = await objects()
      const keys = [canvasFigKey(id), canvasMetaKey(id), canvasThumbKey(id), legacyCanvasThumbKey(id)]
      const outcomes = await Promise.allSettled(keys.map((key) => bucket.delete(key)))
      const failed = outcomes.find((outcome) => outcome.status === 'rejected')
      if (failed) throw failed.reason
    },

    async putThumbnail(id, png) {
      await (await objects()).put(canvasThumbKey(id), png, THUMBNAIL_CONTENT_TYPE)
    },

    async getThumbnail(id) {
      const bucket = await objects()
      const key = canvasFigKey(id)
      const size = await bucket.size(key)
      if (size === null) return null
      return readFigThumbnail({ size, read: async (start, end) => (await bucket.readRange(key, start, end)) ?? new Uint8Array() })
    },

    libraryObjects: {
      getObject: async (key) => (await (await objects()).getValue(key)).bytes,
      getObjectValue: async (key) => (await objects()).getValue(key),
      async putObject(key, bytes, contentType, conditions = {}) {
        try {
          await (await objects()).put(key, bytes, contentType, conditions)
        } catch (error) {
          if (error instanceof S3HttpError && (error.status === 409 || error.status === 412)) {
            throw new Error('Library revision conflict: latest revision has changed')
          }
          throw error
        }
      },
      listObjects: async (prefix) =>
        (await (await objects()).list(prefix)).map((object) => ({ key: object.key, size: object.size, etag: null })),
    },
  }
}
