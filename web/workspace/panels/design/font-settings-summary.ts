// What the font settings popover shows for the font services' answers.
import type { DownloadedFontCacheSummary } from '../../../render/fonts/downloaded-font-cache'
import type { LocalFontAccessState } from '../../../render/fonts/font-manager'

export type LocalFontAccessLabel = 'fontAccessEnabled' | 'fontAccessDenied' | 'fontAccessUnavailable' | 'fontAccessNotRequested'

export const LOCAL_FONT_ACCESS_LABELS: Readonly<Record<LocalFontAccessState, LocalFontAccessLabel>> = {
  granted: 'fontAccessEnabled',
  denied: 'fontAccessDenied',
  unsupported: 'fontAccessUnavailable',
  prompt: 'fontAccessNotRequested',
}

/** Asking again makes sense only before a first answer or after a refusal. */
export function canRequestLocalFontAccess(state: LocalFontAccessState): boolean {
  return state === 'prompt' || state === 'denied'
}

/** Megabytes (of 1024 × 1024 bytes) with one decimal. */
export function megabytes(byteLength: number): string {
  return (Math.max(0, byteLength) / (1024 * 1024)).toFixed(1)
}

/** "N fonts · X.Y MB" through the locale's template, or the empty text for an empty cache. */
export function downloadedCacheText(
  summary: DownloadedFontCacheSummary,
  sized: (values: { count: number; size: string }) => string,
  empty: string,
): string {
  return summary.count > 0 ? sized({ count: summary.count, size: megabytes(summary.byteLength) }) : empty
}

/** A pack counts as downloaded only when every script it asked for found a family. */
export function fallbackPackComplete(result: ReadonlyMap<string, readonly string[]>): boolean {
  return result.size > 0 && [...result.values()].every((families) => families.length > 0)
}
