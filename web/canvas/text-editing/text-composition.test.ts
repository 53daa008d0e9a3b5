import { describe, expect, it } from 'vitest'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { useTextComposition } from './text-composition'
import type { TextEditOperations } from './text-edit-operations'

/** A text field and an edited text as the operations keep it: composing replaces what the composition put in. */
function harness() {
  const field = { value: '' } as HTMLTextAreaElement
  const node = { id: '0:1' } as SceneNode
  let text = ''
  let base: string | null = null
  const operations = {
    getEditingNode: () => node,
    insertText: (inserted: string) => {
      text += inserted
    },
    replaceComposedText: (composed: string) => {
      base ??= text
      text = base + composed
    },
    restoreComposition: () => {
      if (base !== null) text = base
    },
    finishComposition: () => {
      base = null
    },
  } as unknown as TextEditOperations
  const composition = useTextComposition({ textarea: () => field, operations, resetBlink: () => {} })
  type Step = ['start'] | ['update', string] | ['end', string] | ['input', string]
  const run = (steps: Step[]) => {
    for (const step of steps) {
      if (step[0] === 'start') composition.onCompositionStart()
      else if (step[0] === 'update') composition.onCompositionUpdate({ data: step[1] } as CompositionEvent)
      else if (step[0] === 'end') composition.onCompositionEnd({ data: step[1] } as CompositionEvent)
      else {
        field.value = step[1]
        composition.onInput({ data: step[1] } as InputEvent)
      }
    }
    return text
  }
  return { run, field }
}

describe('composition in the hidden text field', () => {
  it.each([
    // WebKitGTK, a key outside the keyboard map: the input types it, then an end arrives with no start.
    ['an end without a start after the input', [['input', '😀'], ['end', '😀']], '😀'],
    ['an end without a start before the input', [['end', '😀'], ['input', '😀']], '😀'],
    ['a composition and the input that echoes its commit', [['start'], ['update', 'k'], ['update', 'か'], ['end', 'か'], ['input', 'か']], 'か'],
    ['a composition given up', [['input', 'a'], ['start'], ['update', 'k'], ['end', '']], 'a'],
    ['plain typing', [['input', 'a'], ['input', 'b']], 'ab'],
  ] as const)('%s types the text once', (_name, steps, expected) => {
    expect(harness().run(steps as never)).toBe(expected)
  })
})
