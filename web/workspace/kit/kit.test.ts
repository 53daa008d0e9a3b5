// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest'
import { createApp, h, nextTick, type Component } from 'vue'
import AppButton from './AppButton.vue'
import AppSelect from './AppSelect.vue'
import SegmentedControl from './SegmentedControl.vue'
import AppInput from './AppInput.vue'

let unmount = () => {}
afterEach(() => {
  unmount()
  document.body.innerHTML = ''
})

function mount(component: Component, props: Record<string, unknown>, slot?: string): HTMLElement {
  const host = document.createElement('div')
  document.body.append(host)
  const app = createApp({ render: () => h(component, props, slot === undefined ? undefined : () => slot) })
  app.mount(host)
  unmount = () => app.unmount()
  return host
}

test('a loading button cannot be clicked and announces itself as busy', async () => {
  let clicks = 0
  const host = mount(AppButton, { loading: true, onClick: () => (clicks += 1) }, 'Publish')
  const button = host.querySelector('button')!
  button.click()
  expect(clicks).toBe(0)
  expect(button.disabled).toBe(true)
  expect(button.getAttribute('aria-busy')).toBe('true')
  expect(button.querySelector('svg.animate-spin')).not.toBeNull()
})

test('a caller’s classes replace the button’s own of the same kind', () => {
  const host = mount(AppButton, { size: 'md', ui: { base: 'h-10 px-0' } }, 'Go')
  const classes = host.querySelector('button')!.className.split(' ')
  expect(classes).toContain('h-10')
  expect(classes).not.toContain('h-8')
  expect(classes).not.toContain('px-3')
})

test.each([
  { value: 'tiled', shown: 'Tiled' },
  { value: 'webgpu', shown: 'Choose a mode' },
  { value: undefined, shown: 'Choose a mode' },
])('a select with the value $value shows $shown', ({ value, shown }) => {
  const options = [
    { value: 'retained', label: 'Retained' },
    { value: 'tiled', label: 'Tiled' },
  ]
  const host = mount(AppSelect, { modelValue: value, options, placeholder: 'Choose a mode', label: 'Renderer' })
  expect(host.querySelector('button')!.textContent!.trim()).toBe(shown)
})

test('choosing a segment updates the model and emits change', async () => {
  const changes: string[] = []
  const models: string[] = []
  const options = [
    { value: 'side', label: 'Side by side' },
    { value: 'overlay', label: 'Overlay' },
  ]
  const host = mount(SegmentedControl, {
    modelValue: 'side',
    options,
    label: 'Comparison mode',
    onChange: (value: string) => changes.push(value),
    'onUpdate:modelValue': (value: string) => models.push(value),
  })
  const group = host.querySelector('[role="radiogroup"]')!
  expect(group.getAttribute('aria-label')).toBe('Comparison mode')
  ;[...host.querySelectorAll<HTMLButtonElement>('[role="radio"]')].find((item) => item.textContent === 'Overlay')!.click()
  await nextTick()
  expect(models).toEqual(['overlay'])
  expect(changes).toEqual(['overlay'])
})

test('an input emits enter and marks the invalid state', async () => {
  const entered: string[] = []
  const host = mount(AppInput, { modelValue: 'x', state: 'invalid', onEnter: () => entered.push('enter') })
  const input = host.querySelector('input')!
  expect(input.getAttribute('aria-invalid')).toBe('true')
  expect(input.className).toContain('border-error')
  input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }))
  expect(entered).toEqual(['enter'])
})
