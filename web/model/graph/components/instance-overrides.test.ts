import { expect, it, test } from 'vitest'
import {
  createInstanceOverrides,
  deserializeInstanceOverrides,
  forEachOverride,
  hasOverride,
  serializeInstanceOverrides,
  setOverride,
} from './instance-overrides'

test.each([
  ['null', null, [], []],
  ['a list', [['text', { defined: true, value: 'x' }]], [], []],
  ['an absent value', { self: [['text', { defined: false }]] }, [['text', undefined]], []],
  ['a defined entry without a value', { self: [['text', { defined: true }]] }, [], []],
  ['a pair keyed by a number', { self: [[3, { defined: true, value: 1 }]] }, [], []],
  ['an entry that is a list', { self: [['text', [true, 1]]] }, [], []],
  [
    'descendants, skipping malformed pairs',
    { descendants: [['1:2', [['visible', { defined: true, value: false }]]], ['1:3'], 'x', [4, []]] },
    [],
    [['1:2', [['visible', false]]]],
  ],
])('reading %s never fails', (_name, input, self, descendants) => {
  const record = deserializeInstanceOverrides(input)
  expect([...record.self]).toEqual(self)
  expect([...record.descendants].map(([id, fields]) => [id, [...fields]])).toEqual(descendants)
})

it('an absent value still counts as overridden', () => {
  const record = deserializeInstanceOverrides({ self: [['text', { defined: false }]] })
  expect(hasOverride(record, 'i', 'i', 'text')).toBe(true)
})

it('writing and reading back gives an equal record, in insertion order', () => {
  const record = createInstanceOverrides()
  setOverride(record, 'i', 'i', 'fills')
  setOverride(record, 'i', 'a', 'text', 'Hi')
  record.descendants.get('a')!.set('name', undefined)
  setOverride(record, 'i', 'b', 'sourceComponentId', '9:9')
  const copy = deserializeInstanceOverrides(JSON.parse(JSON.stringify(serializeInstanceOverrides(record))))
  expect(copy).toEqual(record)
  const visited: [string, string, unknown][] = []
  forEachOverride(copy, (nodeId, field, value) => visited.push([nodeId, field, value]))
  expect(visited).toEqual([
    ['', 'fills', true],
    ['a', 'text', 'Hi'],
    ['a', 'name', undefined],
    ['b', 'sourceComponentId', '9:9'],
  ])
})
