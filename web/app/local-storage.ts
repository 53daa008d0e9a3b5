// Local storage can be missing or throw on access (blocked storage, some embedded contexts); every
// reader of the frame goes through these so that such a page still boots.

export function localStorageOrNull(): Storage | null {
  try {
    return globalThis.localStorage ?? null
  } catch {
    return null
  }
}

export function readStorageItem(key: string): string | null {
  try {
    return localStorageOrNull()?.getItem(key) ?? null
  } catch {
    return null
  }
}

/** Writes `value` under `key`; answers false when the storage refused it (missing, full, blocked). */
export function writeStorageItem(key: string, value: string): boolean {
  const storage = localStorageOrNull()
  if (!storage) return false
  try {
    storage.setItem(key, value)
    return true
  } catch {
    return false
  }
}
