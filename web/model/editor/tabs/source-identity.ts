import type { SourceIdentity } from '../store/document-source'

/** Same path, else the same handle or one the browser reports as the same entry (a failing check counts as different). */
export async function isSameSource(a: SourceIdentity, b: SourceIdentity): Promise<boolean> {
  if (a.path !== null && b.path !== null) return a.path === b.path
  if (a.handle === null || b.handle === null) return false
  if (a.handle === b.handle) return true
  try {
    return (await a.handle.isSameEntry?.(b.handle)) === true
  } catch {
    return false
  }
}
