// Browser line-breaking differences, decided once per page from the user agent.

export interface EngineProfile {
  lineFitEpsilon: number
  carryCJKAfterClosingQuote: boolean
  breakKeepAllAfterPunctuation: boolean
  preferPrefixWidthsForBreakableRuns: boolean
  preferEarlySoftHyphenBreak: boolean
}

const DEFAULT: EngineProfile = {
  lineFitEpsilon: 0.005,
  carryCJKAfterClosingQuote: false,
  breakKeepAllAfterPunctuation: true,
  preferPrefixWidthsForBreakableRuns: false,
  preferEarlySoftHyphenBreak: false,
}

export function engineProfileFor(navigatorLike: { userAgent?: string; vendor?: string } | undefined): EngineProfile {
  if (!navigatorLike) return DEFAULT
  const agent = navigatorLike.userAgent ?? ''
  const safari = navigatorLike.vendor === 'Apple Computer, Inc.' && agent.includes('Safari/') && !['Chrome/', 'Chromium/', 'CriOS/', 'FxiOS/', 'EdgiOS/'].some((mark) => agent.includes(mark))
  if (safari) {
    return { lineFitEpsilon: 1 / 64, carryCJKAfterClosingQuote: false, breakKeepAllAfterPunctuation: false, preferPrefixWidthsForBreakableRuns: true, preferEarlySoftHyphenBreak: true }
  }
  if (['Chrome/', 'Chromium/', 'CriOS/', 'Edg/'].some((mark) => agent.includes(mark))) return { ...DEFAULT, carryCJKAfterClosingQuote: true }
  return DEFAULT
}

let pageProfile: EngineProfile | undefined

export function engineProfile(): EngineProfile {
  pageProfile ??= engineProfileFor(typeof navigator === 'undefined' ? undefined : navigator)
  return pageProfile
}
