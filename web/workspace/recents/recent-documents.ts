// The recently opened documents, newest first: the Home screen lists them and, on the desktop, the
// native Open Recent submenu shows the local ones. Kept in local storage, so other windows follow.
import { useStorage } from '@vueuse/core'
import { computed } from 'vue'
import { localStorageOrNull } from '../../platform/storage/local-storage'
import { clearRecentThumbnails } from './recent-thumbnails'

export const RECENT_DOCUMENTS_KEY = 'brivel-design:recent-documents'
export const MAX_RECENT_DOCUMENTS = 10

export interface LocalRecentDocument {
  id: string
  kind: 'local'
  path: string
  name: string
  updatedAt: string
}

export interface StorageRecentDocument {
  id: string
  kind: 'storage'
  providerId: string
  documentId: string
  name: string
  updatedAt: string
}

export type RecentDocument = LocalRecentDocument | StorageRecentDocument

/** The text after the last slash or backslash; the whole path when there is none. */
export function fileNameOfPath(path: string): string {
  const cut = Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'))
  return cut < 0 ? path : path.slice(cut + 1)
}

function isRecentDocument(value: unknown): value is RecentDocument {
  if (!value || typeof value !== 'object') return false
  const entry = value as Record<string, unknown>
  if (typeof entry.id !== 'string' || typeof entry.name !== 'string') return false
  if (entry.kind === 'local') return typeof entry.path === 'string'
  return entry.kind === 'storage' && typeof entry.providerId === 'string' && typeof entry.documentId === 'string'
}

const stored = useStorage<RecentDocument[]>(RECENT_DOCUMENTS_KEY, [], localStorageOrNull() ?? undefined, {
  writeDefaults: false,
  serializer: {
    read: (text) => {
      try {
        const parsed = JSON.parse(text) as unknown
        // Another program's or an older release's entry is skipped rather than trusted.
        return Array.isArray(parsed) ? parsed.filter(isRecentDocument) : []
      } catch {
        return []
      }
    },
    write: (value) => JSON.stringify(value),
  },
})

export const recentDocuments = computed(() => stored.value.slice(0, MAX_RECENT_DOCUMENTS))
export const recentLocalPaths = computed(() =>
  recentDocuments.value.flatMap((entry) => (entry.kind === 'local' ? [entry.path] : [])),
)

function remember(entry: RecentDocument): void {
  const rest = recentDocuments.value.filter((existing) => existing.id !== entry.id)
  stored.value = [entry, ...rest].slice(0, MAX_RECENT_DOCUMENTS)
}

export function rememberLocalDocument(path: string): void {
  remember({ id: `local:${path}`, kind: 'local', path, name: fileNameOfPath(path), updatedAt: new Date().toISOString() })
}

export function rememberStorageDocument(providerId: string, documentId: string, name: string): void {
  remember({ id: `storage:${providerId}:${documentId}`, kind: 'storage', providerId, documentId, name, updatedAt: new Date().toISOString() })
}

export function forgetRecentDocument(id: string): void {
  stored.value = stored.value.filter((entry) => entry.id !== id)
}

export function forgetLocalDocument(path: string): void {
  forgetRecentDocument(`local:${path}`)
}

/** Empties the list, then the thumbnail cache; resolves once the cache is gone. */
export async function clearRecentDocuments(): Promise<void> {
  stored.value = []
  await clearRecentThumbnails()
}

export function recentLocalPathAt(index: number): string | undefined {
  return recentLocalPaths.value[index]
}
