import { describe, expect, it } from 'vitest'
import { evaluateNumberInput } from './evaluate-expression'
import { stepNumber } from './number-values'

describe('evaluateNumberInput', () => {
  it.each([
    ['100/3', {}, { ok: true, value: 33.333333333333 }],
    ['0.1+0.2', {}, { ok: true, value: 0.3 }],
    ['2*(3+4)', {}, { ok: true, value: 14 }],
    [' 1.5e2 - .5 ', {}, { ok: true, value: 149.5 }],
    ['2*(3+4', {}, { ok: false, error: 'syntax' }],
    ['1/0', {}, { ok: false, error: 'non-finite' }],
    ['', {}, { ok: false, error: 'empty' }],
    ['abc', {}, { ok: false, error: 'syntax' }],
    ['1,5', {}, { ok: false, error: 'syntax' }],
    ['+10', { current: 40 }, { ok: true, value: 50, kind: 'relative' }],
    ['-50', { current: 40 }, { ok: true, value: -10 }],
    ['*1.5', { current: 40 }, { ok: true, value: 60 }],
    ['/0', { current: 40 }, { ok: false, error: 'non-finite' }],
    ['+1', { current: Number.NaN }, { ok: false, error: 'non-finite' }],
    ['50%', { max: 200 }, { ok: true, value: 100, kind: 'percent' }],
    ['50%', {}, { ok: false, error: 'percent-requires-finite-max' }],
    ['10%+5', { max: 200 }, { ok: false, error: 'syntax' }],
    ['+5', { current: 3, mixed: true }, { ok: false, error: 'relative-requires-value' }],
    ['5', { current: 3, mixed: true }, { ok: true, value: 5 }],
  ])('%s', (text, context, expected) => {
    expect(evaluateNumberInput(text, { current: 0, ...context })).toMatchObject(expected)
  })
})

it.each([
  ['10,000 nested parentheses', `${'('.repeat(10_000)}1${')'.repeat(10_000)}`],
  ['10,000 signs', `${'-'.repeat(10_000)}1`],
])('%s give "syntax", not a stack overflow', (_name, text) => {
  expect(evaluateNumberInput(text, { current: 0 })).toEqual({ ok: false, error: 'syntax' })
})

describe('stepNumber', () => {
  it.each([
    [{}, Infinity, 10.7],
    [{ shiftKey: true }, Infinity, 19.7],
    [{ altKey: true }, Infinity, 9.8],
    [{ shiftKey: true, altKey: true }, Infinity, 10.7],
    [{}, 10, 10],
  ])('ArrowUp from 9.7 with %o and max %s', (modifiers, max, expected) => {
    expect(stepNumber(9.7, 1, 1, modifiers, -Infinity, max)).toBe(expected)
  })
})
