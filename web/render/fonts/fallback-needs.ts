// Which scripts of a text scan need a fallback family.
import type { FontManager } from './font-manager'
import { glyphCoverage } from './parsed-fonts'
import { cjkScriptForLanguage, fallbackScriptOf, isArabicCodePoint, isHan, isHangulSyllable, isKana, isTraditionalOnly, type FallbackScript } from './scripts'
import { nodeCharacters, type TextScan } from './text-scan'

/** Every script with fallbacks (Arabic, Han, kana, Hangul) lies above this code unit, as does any pair of surrogates. */
const FIRST_FALLBACK_UNIT = 0x0600

/**
 * Whether a node's text has a character of a script with fallbacks. Letter case maps within a script,
 * so the text as stored tells: a page of Latin text is passed over without listing its characters.
 */
function mayNeedFallback(node: TextScan['nodes'][number]): boolean {
  const text = node.type === 'TEXT' ? node.text : ''
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) >= FIRST_FALLBACK_UNIT) return true
  return false
}

export function scriptsNeedingFallback(scan: TextScan, options: { treatUnknownCoverageAsMissing?: boolean } = {}, manager?: FontManager): FallbackScript[] {
  const scripts = new Set<FallbackScript>()
  for (const node of scan.nodes) {
    if (!mayNeedFallback(node)) continue
    const characters = nodeCharacters(node)
    if (options.treatUnknownCoverageAsMissing) {
      for (const entry of characters) {
        const script = fallbackScriptOf(entry.character, entry.language)
        if (script) scripts.add(script)
      }
      continue
    }
    let genericCjk = false
    let traditionalSeen = false
    for (const entry of characters) {
      const cp = entry.character.codePointAt(0) ?? 0
      const arabic = isArabicCodePoint(cp)
      const han = isHan(entry.character)
      if (!arabic && !han && !isKana(cp) && !isHangulSyllable(cp)) continue
      if (glyphCoverage(entry.family, entry.style, entry.character, manager) !== 'missing') continue
      if (arabic) scripts.add('arabic')
      else if (han) {
        const fromLanguage = cjkScriptForLanguage(entry.language)
        if (fromLanguage) scripts.add(fromLanguage)
        else {
          genericCjk = true
          traditionalSeen ||= isTraditionalOnly(entry.character)
        }
      } else scripts.add(isKana(cp) ? 'cjk-jp' : 'cjk-kr')
    }
    if (genericCjk) scripts.add(traditionalSeen ? 'cjk-tc' : 'cjk-sc')
  }
  return [...scripts]
}
