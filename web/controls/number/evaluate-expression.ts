// Arithmetic typed into number fields: + - * / with parentheses, numbers with fraction and exponent.
import { normalizeNumber } from './number-values'

export type NumberErrorCode = 'empty' | 'syntax' | 'non-finite' | 'percent-requires-finite-max' | 'relative-requires-value'
export type NumberInputKind = 'absolute' | 'relative' | 'percent'

export type ParseResult = { ok: true; value: number; kind: NumberInputKind } | { ok: false; error: NumberErrorCode }

/** Nesting beyond this is refused as a syntax error instead of exhausting the stack. */
const MAX_DEPTH = 200

const NUMBER = /^(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/u
const SPACE = /^\s+/u

class SyntaxFault extends Error {}

class Parser {
  private position = 0
  private depth = 0

  constructor(private readonly text: string) {}

  parse(): number {
    const value = this.expression()
    this.skipSpace()
    if (this.position < this.text.length) throw new SyntaxFault('Unexpected trailing input')
    return value
  }

  private expression(): number {
    let value = this.term()
    for (let op = this.operator('+-'); op; op = this.operator('+-')) {
      const right = this.term()
      value = op === '+' ? value + right : value - right
    }
    return value
  }

  private term(): number {
    let value = this.unary()
    for (let op = this.operator('*/'); op; op = this.operator('*/')) {
      const right = this.unary()
      value = op === '*' ? value * right : value / right
    }
    return value
  }

  private unary(): number {
    const sign = this.operator('+-')
    if (!sign) return this.primary()
    return this.nested(() => (sign === '-' ? -this.unary() : this.unary()))
  }

  private primary(): number {
    this.skipSpace()
    if (this.text[this.position] === '(') {
      this.position += 1
      const value = this.nested(() => this.expression())
      this.skipSpace()
      if (this.text[this.position] !== ')') throw new SyntaxFault('Missing closing parenthesis')
      this.position += 1
      return value
    }
    const match = NUMBER.exec(this.text.slice(this.position))
    if (!match) throw new SyntaxFault('Expected number')
    this.position += match[0].length
    return Number(match[0])
  }

  private nested(parse: () => number): number {
    if (++this.depth > MAX_DEPTH) throw new SyntaxFault('Nesting too deep')
    try {
      return parse()
    } finally {
      this.depth -= 1
    }
  }

  private operator(choices: string): string | null {
    this.skipSpace()
    const char = this.text[this.position]
    if (char === undefined || !choices.includes(char)) return null
    this.position += 1
    return char
  }

  private skipSpace(): void {
    const match = SPACE.exec(this.text.slice(this.position))
    if (match) this.position += match[0].length
  }
}

function finish(value: number, kind: NumberInputKind): ParseResult {
  return Number.isFinite(value) ? { ok: true, value: normalizeNumber(value), kind } : { ok: false, error: 'non-finite' }
}

export function evaluateExpression(text: string): ParseResult {
  let value: number
  try {
    value = new Parser(text).parse()
  } catch (error) {
    if (error instanceof SyntaxFault) return { ok: false, error: 'syntax' }
    throw error
  }
  return finish(value, 'absolute')
}

export interface NumberInputContext {
  current: number
  max?: number
  mixed?: boolean
}

export function evaluateNumberInput(text: string, { current, max = Infinity, mixed = false }: NumberInputContext): ParseResult {
  const entry = text.trim()
  if (entry === '') return { ok: false, error: 'empty' }
  if (entry.endsWith('%')) {
    if (!Number.isFinite(max)) return { ok: false, error: 'percent-requires-finite-max' }
    const result = evaluateExpression(entry.slice(0, -1))
    return result.ok ? finish((max * result.value) / 100, 'percent') : result
  }
  if ('+-*/'.includes(entry[0] as string)) {
    if (mixed) return { ok: false, error: 'relative-requires-value' }
    if (!Number.isFinite(current)) return { ok: false, error: 'non-finite' }
    const result = evaluateExpression(`(${current})${entry}`)
    return result.ok ? { ...result, kind: 'relative' } : result
  }
  return evaluateExpression(entry)
}
