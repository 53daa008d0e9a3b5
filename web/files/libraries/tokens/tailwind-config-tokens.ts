// Design tokens from a Tailwind configuration, read as text: the file is never imported,
// evaluated or required, so a configuration cannot run code in the editor.
import { balancedBlock, withoutComments } from './token-text'
import { isColorValue, type DesignToken, type TokenType } from './design-token'

const CONFIG_KEYS: Record<string, TokenType> = {
  colors: 'color',
  color: 'color',
  backgroundColor: 'color',
  textColor: 'color',
  borderColor: 'color',
  fontSize: 'fontSize',
  fontFamily: 'fontFamily',
  spacing: 'spacing',
  borderRadius: 'radius',
  boxShadow: 'shadow',
  lineHeight: 'lineHeight',
}
const IGNORED = new Set(['DEFAULT', 'screens', 'container'])

const ENTRY = /(?:^|[\s,{])(?:(['"])([^'"]+)\1|([A-Za-z_$][\w$-]*|\d+))\s*:\s*(?:(['"`])((?:\\.|(?!\4).)*)\4|\[\s*(['"`])((?:\\.|(?!\6).)*)\6|\{)/gs

/** Reads one object body: quoted values, the first element of lists, nested objects as dotted names. */
function readEntries(body: string, prefix: string, out: [string, string][]): void {
  ENTRY.lastIndex = 0
  for (let match = ENTRY.exec(body); match; match = ENTRY.exec(body)) {
    const name = match[2] ?? match[3] ?? ''
    const value = match[5] ?? match[7]
    if (value === undefined) {
      const open = ENTRY.lastIndex - 1
      const nested = balancedBlock(body, open)
      if (nested === null) return
      if (!IGNORED.has(name)) readEntries(nested, `${prefix}.${name}`, out)
      ENTRY.lastIndex = open + nested.length + 2
      continue
    }
    if (IGNORED.has(name) || (value.includes('(') && !isColorValue(value))) continue
    out.push([`${prefix}.${name}`, value])
  }
}

/** Tokens of the configuration keys Tailwind themes use; the first token of each name wins. */
export function readTailwindConfigTokens(source: string): DesignToken[] {
  const text = withoutComments(source)
  const tokens = new Map<string, DesignToken>()
  for (const [key, type] of Object.entries(CONFIG_KEYS)) {
    const pattern = new RegExp(`(?:^|[\\s,{])['"]?${key}['"]?\\s*:\\s*\\{`, 'g')
    for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
      const body = balancedBlock(text, pattern.lastIndex - 1)
      if (body === null) continue
      const entries: [string, string][] = []
      readEntries(body, key, entries)
      for (const [name, value] of entries) {
        if (tokens.has(name)) continue
        tokens.set(name, { schemaVersion: 1, type, name, value, origin: 'tailwind-config', group: name.split('.').slice(0, 2).join('.') })
      }
    }
  }
  return [...tokens.values()]
}
