// The user's preferences record. It is created from local storage when this module is first
// evaluated (after the storage-key migration) and written back as a whole on every change.
import { computed, shallowRef } from 'vue'
import { PREFERENCES_KEY, readStorageItem, writeStorageItem } from '../storage/local-storage'

export type CanvasMode = 'retained' | 'tiled'

export interface SnappingPreferences {
  geometry: boolean
  objects: boolean
  pixelGrid: boolean
}

export interface Preferences {
  version: 1
  recovery: { enabled: boolean }
  editing: { snapping: SnappingPreferences }
  rendering: { canvasMode: CanvasMode }
}

function field(value: unknown, key: string): unknown {
  return isPlainObject(value) ? value[key] : undefined
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

function flag(value: unknown, fallback: boolean): boolean {
  return typeof value === 'boolean' ? value : fallback
}

/** Repairs whatever was stored field by field; unknown fields are dropped. */
export function normalizePreferences(stored: unknown): Preferences {
  const snapping = field(field(stored, 'editing'), 'snapping')
  return {
    version: 1,
    recovery: { enabled: flag(field(field(stored, 'recovery'), 'enabled'), true) },
    editing: {
      snapping: {
        geometry: flag(field(snapping, 'geometry'), true),
        objects: flag(field(snapping, 'objects'), true),
        pixelGrid: flag(field(snapping, 'pixelGrid'), true),
      },
    },
    rendering: { canvasMode: field(field(stored, 'rendering'), 'canvasMode') === 'tiled' ? 'tiled' : 'retained' },
  }
}

export function parsePreferences(text: string | null): Preferences {
  if (text === null) return normalizePreferences(undefined)
  try {
    return normalizePreferences(JSON.parse(text))
  } catch {
    return normalizePreferences(undefined)
  }
}

function load(): Preferences {
  const text = readStorageItem(PREFERENCES_KEY)
  const record = parsePreferences(text)
  if (text === null) writeStorageItem(PREFERENCES_KEY, JSON.stringify(record))
  return record
}

const record = shallowRef(load())

/** The current preferences; change them only through the setters below. */
export const preferences = computed(() => record.value)

function replace(next: unknown): void {
  // One new record per change, so watchers see exactly one change.
  record.value = normalizePreferences(next)
  writeStorageItem(PREFERENCES_KEY, JSON.stringify(record.value))
}

export function setRecoveryEnabled(enabled: boolean): void {
  replace({ ...record.value, recovery: { enabled } })
}

export function setCanvasMode(canvasMode: CanvasMode): void {
  replace({ ...record.value, rendering: { canvasMode } })
}

export function setSnappingPreferences(partial: Partial<SnappingPreferences>): void {
  const current = record.value.editing.snapping
  replace({ ...record.value, editing: { snapping: { ...current, ...partial } } })
}

// Another window of the same origin changed the record: follow it.
if (typeof window !== 'undefined') {
  window.addEventListener('storage', (event) => {
    // A null key means the other window cleared the whole storage.
    if (event.key === PREFERENCES_KEY || event.key === null) record.value = parsePreferences(event.newValue)
  })
}
