// The three kinds of font demand: a face, more characters of a downloaded face, and a script's fallback.
import type { FallbackScript } from './scripts'

export type CandidateSource = 'registered' | 'local' | 'cache' | 'remote' | 'fallback'

export interface FontCandidate {
  id: string
  family: string
  style: string
  source: CandidateSource
}

export interface FontDemand {
  key: string
  characters: string
  candidates: FontCandidate[]
}

const normalizedFamily = (family: string) => family.trim().toLocaleLowerCase()
const candidate = (source: CandidateSource, family: string, style: string): FontCandidate => ({ id: `${source}:${family}:${style}`, family, style, source })
const localeSorted = (items: Iterable<string>) => [...new Set(items)].sort((a, b) => a.localeCompare(b))

export function faceDemand(family: string, style: string): FontDemand {
  return {
    key: `face:${normalizedFamily(family)}:${style.toLowerCase()}`,
    characters: '',
    candidates: (['registered', 'local', 'cache', 'remote'] as const).map((source) => candidate(source, family, style)),
  }
}

export function remoteCoverageDemand(family: string, style: string, characters: string): FontDemand {
  return {
    key: `remote-coverage:${normalizedFamily(family)}:${style.toLowerCase()}:${localeSorted(characters).join('')}`,
    characters,
    candidates: [candidate('remote', family, style)],
  }
}

export function scriptCoverageDemand(script: FallbackScript, characters: string): FontDemand {
  const codePoints = localeSorted([...characters].map((c) => c.codePointAt(0)!.toString(16)))
  return {
    key: `coverage:${script}:${codePoints.join(',')}`,
    characters,
    candidates: [{ id: `fallback:${script}`, family: script, style: 'Regular', source: 'fallback' }],
  }
}
