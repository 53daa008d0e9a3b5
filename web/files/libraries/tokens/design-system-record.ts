// The stored summary of the user's design system, replaced by each token import. The stored value
// is outside input: it is read only when every field validates.
import { DESIGN_SYSTEM_KEY, readStorageItem, writeStorageItem } from '../../../platform/storage/local-storage'
import type { DesignToken, TokenType } from './design-token'

export interface DesignSystemRecord {
  schemaVersion: 1
  rootPath: string
  summary: string
  extractedAt: string
  sourceFiles: string[]
  colors: string[]
  fonts: string[]
  spacing: string[]
  radius: string[]
  shadows: string[]
  tokens: DesignToken[]
}

const TOKEN_TYPES = new Set<string>(['color', 'fontFamily', 'fontSize', 'spacing', 'radius', 'shadow', 'lineHeight', 'unknown'])
const ORIGINS = new Set<string>(['tailwind-config', 'css-vars', 'figma', 'manual', 'pdf', 'dtcg-json'])
const LISTS = { sourceFiles: 24, colors: 24, fonts: 16, spacing: 16, radius: 16, shadows: 16 } as const
const MAX_TOKENS = 240

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? '' : 's'}`

function firstDistinct(tokens: readonly DesignToken[], type: TokenType, limit: number): string[] {
  return [...new Set(tokens.filter((token) => token.type === type).map((token) => token.value))].slice(0, limit)
}

export function buildDesignSystemRecord(tokens: readonly DesignToken[], sourceFiles: readonly string[], now = new Date()): DesignSystemRecord {
  const files = sourceFiles.length === 0 ? 'no source files' : plural(sourceFiles.length, 'source file')
  return {
    schemaVersion: 1,
    rootPath: 'imported',
    summary: `Imported ${plural(tokens.length, 'design token')} from ${files}`,
    extractedAt: now.toISOString(),
    sourceFiles: sourceFiles.slice(0, LISTS.sourceFiles),
    colors: firstDistinct(tokens, 'color', LISTS.colors),
    fonts: firstDistinct(tokens, 'fontFamily', LISTS.fonts),
    spacing: firstDistinct(tokens, 'spacing', LISTS.spacing),
    radius: firstDistinct(tokens, 'radius', LISTS.radius),
    shadows: firstDistinct(tokens, 'shadow', LISTS.shadows),
    tokens: tokens.slice(0, MAX_TOKENS),
  }
}

const isText = (value: unknown): value is string => typeof value === 'string'
const isTextList = (value: unknown, limit: number): value is string[] => Array.isArray(value) && value.length <= limit && value.every(isText)

function readToken(value: unknown): DesignToken | null {
  if (typeof value !== 'object' || value === null) return null
  const token = value as Record<string, unknown>
  const valid =
    (token.schemaVersion ?? 1) === 1 &&
    TOKEN_TYPES.has(token.type as string) &&
    isText(token.name) && token.name !== '' &&
    isText(token.value) && token.value !== '' &&
    ORIGINS.has(token.origin as string) &&
    (token.group === undefined || isText(token.group))
  if (!valid) return null
  const read: DesignToken = { schemaVersion: 1, type: token.type as TokenType, name: token.name as string, value: token.value as string, origin: token.origin as DesignToken['origin'] }
  if (token.group !== undefined) read.group = token.group as string
  return read
}

/** The stored record; none when it is missing or does not validate (no `schemaVersion` reads as 1). */
export function readDesignSystemRecord(): DesignSystemRecord | null {
  let stored: unknown
  try {
    stored = JSON.parse(readStorageItem(DESIGN_SYSTEM_KEY) ?? 'null')
  } catch {
    return null
  }
  if (typeof stored !== 'object' || stored === null) return null
  const record = stored as Record<string, unknown>
  if ((record.schemaVersion ?? 1) !== 1 || !isText(record.rootPath) || !isText(record.summary) || !isText(record.extractedAt)) return null
  if (!Object.entries(LISTS).every(([key, limit]) => isTextList(record[key], limit))) return null
  if (!Array.isArray(record.tokens) || record.tokens.length > MAX_TOKENS) return null
  const tokens = record.tokens.map(readToken)
  if (tokens.some((token) => token === null)) return null
  const lists = Object.fromEntries(Object.keys(LISTS).map((key) => [key, [...(record[key] as string[])]])) as Pick<DesignSystemRecord, keyof typeof LISTS>
  return { schemaVersion: 1, rootPath: record.rootPath, summary: record.summary, extractedAt: record.extractedAt, ...lists, tokens: tokens as DesignToken[] }
}

export function writeDesignSystemRecord(record: DesignSystemRecord): void {
  writeStorageItem(DESIGN_SYSTEM_KEY, JSON.stringify(record))
}
