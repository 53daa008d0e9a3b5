// The design-tokens import: each chosen file is read as text by the reader its name calls for,
// and the tokens found replace the stored design-system record.
import type { DesignToken } from './design-token'
import { buildDesignSystemRecord, writeDesignSystemRecord, type DesignSystemRecord } from './design-system-record'
import { hasThemeBlock, readCssVariableTokens, readThemeBlockTokens } from './css-variable-tokens'
import { readDtcgTokens } from './dtcg-tokens'
import { readTailwindConfigTokens } from './tailwind-config-tokens'

export interface TokenFile {
  name: string
  text: string
}

export interface TokenImportResult {
  imported: string[]
  skipped: string[]
  tokens: DesignToken[]
}

export interface TokenImportDeps {
  pickFiles(): Promise<TokenFile[] | null>
  notify(kind: 'info' | 'warning' | 'error', message: string): void
  writeRecord?(record: DesignSystemRecord): void
}

const readTailwind = (text: string) => (hasThemeBlock(text) ? readThemeBlockTokens(text) : readTailwindConfigTokens(text))

/** The tokens of one file; none for a file of another kind. Throws when the file cannot be parsed. */
export function readTokenFile(file: TokenFile): DesignToken[] {
  const name = file.name.toLowerCase()
  const dot = name.lastIndexOf('.')
  const extension = dot < 0 ? '' : name.slice(dot)
  if (name.startsWith('tailwind.config.')) return readTailwind(file.text)
  if (extension === '.json') return readDtcgTokens(file.text)
  if (['.css', '.scss', '.sass', '.less'].includes(extension)) {
    const tokens = readTailwind(file.text)
    return tokens.length > 0 ? tokens : readCssVariableTokens(file.text)
  }
  if (['.js', '.mjs', '.cjs', '.ts'].includes(extension)) return readTailwind(file.text)
  return []
}

function readFiles(files: readonly TokenFile[]): TokenImportResult {
  const result: TokenImportResult = { imported: [], skipped: [], tokens: [] }
  for (const file of files) {
    let tokens: DesignToken[] = []
    try {
      tokens = readTokenFile(file)
    } catch {
      tokens = []
    }
    if (tokens.length === 0) result.skipped.push(file.name)
    else {
      result.imported.push(file.name)
      result.tokens.push(...tokens)
    }
  }
  return result
}

/** Runs the import; none when the user cancelled or no file held tokens. */
export async function importDesignTokens(deps: TokenImportDeps): Promise<TokenImportResult | null> {
  try {
    const files = await deps.pickFiles()
    if (!files || files.length === 0) return null
    const result = readFiles(files)
    if (result.tokens.length === 0) {
      deps.notify('warning', 'No tokens found')
      return null
    }
    ;(deps.writeRecord ?? writeDesignSystemRecord)(buildDesignSystemRecord(result.tokens, result.imported))
    deps.notify('info', `Imported ${result.tokens.length} design tokens`)
    if (result.skipped.length > 0) deps.notify('warning', `${result.skipped.length} file(s) could not be read as tokens`)
    return result
  } catch (error) {
    console.error('Failed to import design tokens:', error)
    deps.notify('error', 'Token import failed')
    return null
  }
}
