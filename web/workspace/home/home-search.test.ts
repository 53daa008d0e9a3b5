import { describe, expect, it } from 'vitest'
import type { RecentDocument } from '../recents/recent-documents'
import { normalizeQuery, recentMatches, storedMatches } from './home-search'

describe('the home search', () => {
  const local: RecentDocument = { id: 'local:/home/ana/Work/Poster.fig', kind: 'local', path: '/home/ana/Work/Poster.fig', name: 'Poster.fig', updatedAt: '' }
  const stored: RecentDocument = { id: 'storage:s3:doc-17', kind: 'storage', providerId: 's3', documentId: 'doc-17', name: 'Brand', updatedAt: '' }

  it.each([
    ['  POSTER ', local, true],
    ['work/', local, true],
    ['doc-17', stored, true],
    ['brand', stored, true],
    ['ana\nwork', local, false],
    ['missing', local, false],
  ])('%j against %s', (query, entry, matches) => expect(recentMatches(entry, normalizeQuery(query, 'en'), 'en')).toBe(matches))

  it('matches stored documents on their name alone and lower-cases in the interface language', () => {
    expect(storedMatches({ name: 'Brand' }, 'brand', 'en')).toBe(true)
    expect(normalizeQuery('İSTANBUL', 'tr')).toBe('istanbul')
  })
})
