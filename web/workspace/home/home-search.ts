// Matching the home screen's search: recent entries by name and path (or document id), stored
// documents by name, both case-insensitively in the interface's language.
import type { RecentDocument } from '../recents/recent-documents'

export function normalizeQuery(query: string, locale: string): string {
  return query.trim().toLocaleLowerCase(locale)
}

export function recentMatches(entry: RecentDocument, query: string, locale: string): boolean {
  const where = entry.kind === 'local' ? entry.path : entry.documentId
  return `${entry.name}\n${where}`.toLocaleLowerCase(locale).includes(query)
}

export function storedMatches(entry: { name: string }, query: string, locale: string): boolean {
  return entry.name.toLocaleLowerCase(locale).includes(query)
}
