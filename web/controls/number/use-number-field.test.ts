// @vitest-environment happy-dom
import { createApp, defineComponent, h, nextTick, ref } from 'vue'
import { describe, expect, it } from 'vitest'
import { NumberFieldInput } from './NumberFieldInput'
import { NumberFieldRoot } from './NumberFieldRoot'

/** A field bound to a value as a panel binds it; answers its element and the value and commits it saw. */
function mountField(initial: number) {
  const value = ref(initial)
  const commits: [number, number][] = []
  const host = document.createElement('div')
  document.body.append(host)
  createApp(
    defineComponent(() => () =>
      h(
        NumberFieldRoot,
        {
          modelValue: value.value,
          'onUpdate:modelValue': (next: number) => (value.value = next),
          onCommit: (next: number, start: number) => void commits.push([next, start]),
        },
        {
          default: ({ attrs, actions }: { attrs: Record<string, unknown>; actions: { startScrub(event: PointerEvent): void } }) =>
            h('div', { ...attrs, 'data-testid': 'field', onPointerdown: actions.startScrub }, [h(NumberFieldInput)]),
        },
      ),
    ),
  ).mount(host)
  return { root: host.querySelector<HTMLElement>('[data-testid=field]')!, value, commits }
}

type Field = ReturnType<typeof mountField>

const input = (field: Field) => field.root.querySelector('input')!
const key = (field: Field, name: string, shiftKey = false) =>
  input(field).dispatchEvent(new KeyboardEvent('keydown', { key: name, shiftKey, bubbles: true }))
const pointer = (field: Field, type: string, clientX: number) =>
  field.root.dispatchEvent(new PointerEvent(type, { pointerId: 1, clientX, button: 0, bubbles: true }))

const steps: Record<string, (field: Field) => void> = {
  focus: (field) => field.root.dispatchEvent(new FocusEvent('focus')),
  click: (field) => (pointer(field, 'pointerdown', 0), pointer(field, 'pointerup', 0)),
  drag: (field) => (pointer(field, 'pointerdown', 0), pointer(field, 'pointermove', 4), pointer(field, 'pointermove', 10), pointer(field, 'pointerup', 10)),
  Enter: (field) => key(field, 'Enter'),
  Tab: (field) => input(field).dispatchEvent(new FocusEvent('blur')),
  Escape: (field) => key(field, 'Escape'),
  ArrowUp: (field) => key(field, 'ArrowUp'),
  'Shift+ArrowUp': (field) => key(field, 'ArrowUp', true),
  'type -20': (field) => ((input(field).value = '-20'), input(field).dispatchEvent(new Event('input'))),
  'type (-20)': (field) => ((input(field).value = '(-20)'), input(field).dispatchEvent(new Event('input'))),
}

describe('number field showing -67', () => {
  it.each<[string[], number, [number, number][]]>([
    [['focus', 'Enter'], -67, []],
    [['click', 'Enter'], -67, []],
    [['focus', 'Tab', 'focus', 'Tab'], -67, []],
    [['focus', 'ArrowUp', 'Enter'], -66, [[-66, -67]]],
    [['focus', 'ArrowUp', 'Shift+ArrowUp', 'Tab'], -56, [[-56, -67]]],
    [['focus', 'ArrowUp', 'Escape'], -67, []],
    [['focus', 'type -20', 'Enter'], -87, [[-87, -67]]],
    [['focus', 'type (-20)', 'Enter'], -20, [[-20, -67]]],
    [['focus', 'type -20', 'ArrowUp', 'Enter'], -86, [[-86, -67]]],
    [['drag'], -57, [[-57, -67]]],
  ])('%j gives %d and commits %j', async (sequence, expected, commits) => {
    const field = mountField(-67)
    for (const step of sequence) {
      steps[step]!(field)
      await nextTick()
    }
    expect([field.value.value, field.commits, input(field)]).toEqual([expected, commits, null])
  })
})
