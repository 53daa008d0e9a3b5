// A design token as the design-system record keeps it, and the value shapes that classify tokens.

export type TokenType = 'color' | 'fontFamily' | 'fontSize' | 'spacing' | 'radius' | 'shadow' | 'lineHeight' | 'unknown'

export interface DesignToken {
  schemaVersion: 1
  type: TokenType
  name: string
  value: string
  origin: 'tailwind-config' | 'css-vars' | 'figma' | 'manual' | 'pdf' | 'dtcg-json'
  group?: string
}

const COLOR_VALUE = /^(#[0-9a-f]{3,8}$|rgba?\(|hsla?\(|oklch\(|color\()/i
const LENGTH_VALUE = /^-?(\d+\.?\d*|\.\d+)(px|rem|em|%|vh|vw|ch|ex|pt|cm|mm|in)$/i

export const isColorValue = (value: string) => COLOR_VALUE.test(value.trim())
export const isLengthValue = (value: string) => LENGTH_VALUE.test(value.trim())
