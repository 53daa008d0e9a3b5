// Design tokens from CSS custom properties, read as text: `:root` and `[data-theme…]` blocks for
// plain CSS variables, `@theme` blocks for Tailwind's CSS-first themes.
import type { DesignToken } from './design-token'
import { classifyProperty } from './token-classification'
import { balancedBlock, withoutComments } from './token-text'

const CUSTOM_PROPERTY = /--([A-Za-z0-9_-]+)\s*:\s*([^;{}]+);/g
const THEME_AT_RULE = /@theme\b[^{;]*\{/g

function customProperties(body: string): [string, string][] {
  return [...body.matchAll(CUSTOM_PROPERTY)].map((match) => [match[1] as string, (match[2] as string).trim()] as [string, string]).filter(([, value]) => value !== '')
}

export const hasThemeBlock = (source: string) => /@theme\b[^{;]*\{/.test(withoutComments(source))

/** Tokens of every `@theme` block; the first occurrence of a name wins. */
export function readThemeBlockTokens(source: string): DesignToken[] {
  const text = withoutComments(source)
  const tokens = new Map<string, DesignToken>()
  for (const match of text.matchAll(THEME_AT_RULE)) {
    const body = balancedBlock(text, (match.index ?? 0) + match[0].length - 1)
    if (body === null) continue
    for (const [name, value] of customProperties(body)) {
      const type = classifyProperty(name, value, 'theme')
      if (!type || tokens.has(name)) continue
      tokens.set(name, { schemaVersion: 1, type, name, value, origin: 'tailwind-config', group: name.split('-').slice(0, 2).join('.') })
    }
  }
  return [...tokens.values()]
}

const isThemeSelector = (selector: string) => selector.startsWith(':root') || selector.startsWith('[data-theme')

/** Tokens of the custom properties in `:root` and `[data-theme…]` blocks, nested ones included. */
export function readCssVariableTokens(source: string): DesignToken[] {
  const text = withoutComments(source)
  const tokens = new Map<string, DesignToken>()
  for (let open = text.indexOf('{'); open >= 0; open = text.indexOf('{', open + 1)) {
    const selector = text.slice(Math.max(text.lastIndexOf('}', open), text.lastIndexOf('{', open - 1), text.lastIndexOf(';', open)) + 1, open).trim()
    if (!isThemeSelector(selector)) continue
    const body = balancedBlock(text, open)
    if (body === null) continue
    for (const [property, value] of customProperties(body)) {
      const name = `--${property}`
      const type = classifyProperty(property, value, 'css')
      if (!type || tokens.has(name)) continue
      tokens.set(name, { schemaVersion: 1, type, name, value, origin: 'css-vars', group: name.split('-').slice(0, 3).join('-') })
    }
  }
  return [...tokens.values()]
}
