// Design tokens from a DTCG JSON file: every object with `$value` is a token named by its path;
// `$type` is inherited from ancestors. The parsed JSON is only walked, never trusted for structure.
import type { DesignToken, TokenType } from './design-token'

const DIRECT_TYPES = new Set<TokenType>(['color', 'fontFamily', 'fontSize', 'shadow', 'lineHeight'])
const NAME_HINTS: [RegExp, TokenType][] = [
  [/color|palette|fill|bg|background|foreground/, 'color'],
  [/font-family|fontfamily|typeface/, 'fontFamily'],
  [/font-size|fontsize|text-size/, 'fontSize'],
  [/line-height|lineheight|leading/, 'lineHeight'],
  [/radius|rounded/, 'radius'],
  [/shadow|elevation/, 'shadow'],
  [/spacing|space|gap|padding|margin/, 'spacing'],
]
const MAX_DEPTH = 64

function byName(name: string): TokenType {
  const lower = name.toLowerCase()
  return NAME_HINTS.find(([pattern]) => pattern.test(lower))?.[1] ?? 'unknown'
}

function tokenType(declared: unknown, name: string): TokenType {
  if (typeof declared === 'string' && DIRECT_TYPES.has(declared as TokenType)) return declared as TokenType
  return byName(name)
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value)

function valueText(value: unknown): string {
  if (typeof value === 'string') return value
  if (typeof value === 'number') return String(value)
  return JSON.stringify(value) ?? ''
}

/** Throws on text that is not JSON; answers no tokens for JSON without any. */
export function readDtcgTokens(source: string): DesignToken[] {
  const root: unknown = JSON.parse(source)
  const tokens: DesignToken[] = []
  const walk = (node: unknown, path: string[], inheritedType: unknown) => {
    if (!isObject(node) || path.length > MAX_DEPTH) return
    const type = Object.hasOwn(node, '$type') ? node.$type : inheritedType
    if (Object.hasOwn(node, '$value') && path.length > 0) {
      const name = path.join('.')
      const value = valueText(node.$value)
      if (value !== '') tokens.push({ schemaVersion: 1, type: tokenType(type, name), name, value, origin: 'dtcg-json', group: path.slice(0, -1).join('.') || undefined })
      return
    }
    for (const key of Object.keys(node)) if (!key.startsWith('$')) walk(node[key], [...path, key], type)
  }
  walk(root, [], undefined)
  return tokens
}
