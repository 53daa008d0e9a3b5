// What a custom property is, from its name and value: the plain rule set for CSS variables, and
// the stricter one for Tailwind `@theme` blocks. The first rule that matches wins.
import { isColorValue, isLengthValue, type TokenType } from './design-token'

export type RuleSet = 'css' | 'theme'

const RULES: Record<RuleSet, { fontFamily: RegExp; shadow: RegExp; spacing: RegExp; color: RegExp }> = {
  css: {
    fontFamily: /font-family|font-sans|font-mono|font-serif|typeface/,
    shadow: /shadow|elevation/,
    spacing: /spacing|space|gap|padding|margin|indent|offset/,
    color: /color|palette|brand|accent|fg|bg|foreground|background|fill|stroke|ring|border-color/,
  },
  theme: {
    fontFamily: /font-family/,
    shadow: /shadow/,
    spacing: /spacing|gap|padding|margin|space/,
    color: /color|bg|border|fill|stroke|ring/,
  },
}
const TEXT_SIZE = /^text-(xs|sm|base|lg|xl|\d+xl)$/

/** The token type of a custom property (name without its leading dashes); none when it is no token. */
export function classifyProperty(property: string, value: string, ruleSet: RuleSet): TokenType | null {
  const name = property.toLowerCase()
  const rules = RULES[ruleSet]
  if (/font-size|text-size/.test(name)) return 'fontSize'
  if (rules.fontFamily.test(name)) return 'fontFamily'
  if (/line-height|leading/.test(name)) return 'lineHeight'
  if (/radius|rounded|border-radius/.test(name)) return 'radius'
  if (rules.shadow.test(name)) return 'shadow'
  if (rules.spacing.test(name)) return 'spacing'
  if (name.startsWith('text-')) {
    if (isColorValue(value)) return 'color'
    return isLengthValue(value) || TEXT_SIZE.test(name) ? 'fontSize' : 'color'
  }
  if (rules.color.test(name) || isColorValue(value)) return 'color'
  return null
}
