// The kinds of event the diagnostics log accepts and the fixed attribute schema of each. Nothing
// outside these schemas is ever stored, so no content, prompt or key can reach the log.

export type DiagnosticsCategory = 'ai' | 'document' | 'storage' | 'mcp'
export type DiagnosticsLevel = 'info' | 'error'
export type AttributeValue = string | number | boolean | null

export interface DiagnosticEvent {
  id: string
  timestamp: number
  category: DiagnosticsCategory
  level: DiagnosticsLevel
  name: string
  attributes: Record<string, AttributeValue>
}

type Rule = { type: 'string' | 'number' | 'boolean'; nullable?: true } | { values: readonly string[]; nullable?: true }

const text: Rule = { type: 'string' }
const textOrNull: Rule = { type: 'string', nullable: true }
const numberOrNull: Rule = { type: 'number', nullable: true }
const booleanOrNull: Rule = { type: 'boolean', nullable: true }
const oneOf = (...values: string[]): Rule => ({ values })
const failure = (...operations: string[]) => ({ operation: oneOf(...operations), errorName: text, errorCode: textOrNull, retryable: booleanOrNull })

export const DURATION_BUCKETS = ['under-100ms', '100ms-1s', '1s-5s', '5s-30s', 'over-30s'] as const

interface EventKind {
  category: DiagnosticsCategory
  level: (attributes: Record<string, AttributeValue>) => DiagnosticsLevel
  attributes: Readonly<Record<string, Rule>>
}

const info = () => 'info' as const
const error = () => 'error' as const

export const EVENT_KINDS: Readonly<Record<string, EventKind>> = {
  'model.step.completed': {
    category: 'ai',
    level: info,
    attributes: { provider: text, model: text, inputTokens: numberOrNull, outputTokens: numberOrNull, cacheReadTokens: numberOrNull, cacheWriteTokens: numberOrNull },
  },
  'chat.completed': { category: 'ai', level: info, attributes: { finishReason: textOrNull } },
  'chat.failed': { category: 'ai', level: error, attributes: { errorName: text } },
  'document.operation.failed': {
    category: 'document',
    level: error,
    attributes: {
      operation: oneOf('open', 'save', 'import', 'export'),
      format: oneOf('fig', 'pen', 'svg', 'dom-css', 'unknown'),
      errorName: text,
      errorCode: textOrNull,
      retryable: booleanOrNull,
    },
  },
  'editor.preparation.finished': {
    category: 'document',
    level: (attributes) => (attributes.outcome === 'failed' ? 'error' : 'info'),
    attributes: {
      kind: oneOf('document-open', 'document-reload', 'recovery-restore', 'storage-open', 'page-switch', 'font-retry', 'dom-import'),
      outcome: oneOf('completed', 'cancelled', 'failed'),
      cancellationReason: { values: ['superseded', 'tab-closed', 'user'], nullable: true },
      failureCode: { values: ['read-failed', 'decode-failed', 'font-failed', 'layout-failed', 'render-failed'], nullable: true },
      terminalPhase: oneOf('reading', 'decoding', 'materializing', 'populating-page', 'resolving-fonts', 'resolving-fallbacks', 'layout', 'preparing-render'),
      durationBucket: oneOf(...DURATION_BUCKETS),
    },
  },
  'storage.operation.failed': { category: 'storage', level: error, attributes: failure('upload', 'download', 'delete', 'list') },
  'mcp.connection.failed': { category: 'mcp', level: error, attributes: failure('connect', 'request', 'disconnect') },
  'acp.transport.failed': { category: 'mcp', level: error, attributes: failure('start', 'message', 'stop') },
}

function matches(rule: Rule, value: unknown): boolean {
  if (value === null) return rule.nullable === true
  if ('values' in rule) return typeof value === 'string' && rule.values.includes(value)
  return typeof value === rule.type && (rule.type !== 'number' || Number.isFinite(value))
}

/** The attributes the kind's schema allows, or null when one is missing or of the wrong form. */
export function checkAttributes(name: string, attributes: object): Record<string, AttributeValue> | null {
  const kind = EVENT_KINDS[name]
  if (!kind) return null
  const checked: Record<string, AttributeValue> = {}
  for (const [key, rule] of Object.entries(kind.attributes)) {
    if (!Object.hasOwn(attributes, key)) return null
    const value = (attributes as Record<string, unknown>)[key]
    if (!matches(rule, value)) return null
    checked[key] = value as AttributeValue
  }
  return checked
}

export function durationBucket(durationMs: number): (typeof DURATION_BUCKETS)[number] {
  if (durationMs < 100) return 'under-100ms'
  if (durationMs < 1000) return '100ms-1s'
  if (durationMs < 5000) return '1s-5s'
  if (durationMs < 30000) return '5s-30s'
  return 'over-30s'
}

export interface DiagnosticErrorDescription {
  errorName: string
  errorCode: string | null
  retryable: boolean | null
}

const RETRYABLE_STATUSES = new Set([408, 429])

/** What a failure event may say about an error: its name and code, never its message. */
export function describeDiagnosticError(value: unknown): DiagnosticErrorDescription {
  if (!(value instanceof Error)) return { errorName: 'UnknownError', errorCode: null, retryable: null }
  const { code, status } = value as Error & { code?: unknown; status?: unknown }
  const errorName = value.name || 'Error'
  let retryable: boolean | null = null
  if (errorName === 'AbortError') retryable = false
  else if (typeof status === 'number') retryable = RETRYABLE_STATUSES.has(status) || status >= 500
  return { errorName, errorCode: typeof code === 'string' ? code : null, retryable }
}
