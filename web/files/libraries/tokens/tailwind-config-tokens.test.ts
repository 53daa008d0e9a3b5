import { describe, expect, it } from 'vitest'
import { readTailwindConfigTokens } from './tailwind-config-tokens'

const CONFIG = `
import plugin from './evil-plugin'
globalThis.__ran = true
export default {
  theme: {
    screens: { sm: '640px' },
    extend: {
      colors: {
        brand: { 500: '#3366ff', DEFAULT: '#000', 'on-dark': 'rgb(255 255 255)' },
        // accent: '#ff0000',
        muted: 'var(--muted)',
      },
      fontFamily: { sans: ['Inter', 'sans-serif'] },
      spacing: { '18': '4.5rem' },
      borderRadius: { card: "12px" },
    },
  },
  plugins: [plugin],
}`

describe('Tailwind configuration tokens', () => {
  it('reads the theme as text into dotted, grouped tokens without running it', () => {
    const tokens = readTailwindConfigTokens(CONFIG)
    expect((globalThis as Record<string, unknown>).__ran).toBeUndefined()
    expect(tokens.map(({ type, name, value, group }) => [type, name, value, group])).toEqual([
      ['color', 'colors.brand.500', '#3366ff', 'colors.brand'],
      ['color', 'colors.brand.on-dark', 'rgb(255 255 255)', 'colors.brand'],
      ['fontFamily', 'fontFamily.sans', 'Inter', 'fontFamily.sans'],
      ['spacing', 'spacing.18', '4.5rem', 'spacing.18'],
      ['radius', 'borderRadius.card', '12px', 'borderRadius.card'],
    ])
    expect(tokens.every((token) => token.origin === 'tailwind-config')).toBe(true)
  })

  it('gives nothing for text that is not a configuration, and never throws on unbalanced braces', () => {
    expect(readTailwindConfigTokens('colors: { brand: { 500: "#fff"')).toEqual([])
    expect(readTailwindConfigTokens('')).toEqual([])
  })
})
