import { expect, it, vi } from 'vitest'
import { nextTick, ref } from 'vue'
import { fontFamilyCss } from './font-css'
import { useFontList } from './use-font-list'

it('a failing family listing is logged and leaves an empty list', async () => {
  const log = vi.spyOn(console, 'error').mockImplementation(() => {})
  const list = useFontList({ modelValue: ref('Inter'), listFamilies: () => Promise.reject(new Error('no fonts')) })
  list.open.value = true
  await nextTick()
  await vi.waitFor(() => expect(list.loading.value).toBe(false))
  expect(list.families.value).toEqual([])
  expect(log).toHaveBeenCalledWith('[Fonts] Listing font families failed:', expect.any(Error))
  log.mockRestore()
})

it('searching ignores case and accents', async () => {
  const list = useFontList({ modelValue: ref(''), listFamilies: async () => ['Inter', 'Roboto', 'Éclair', 'Noto Sans'] })
  list.open.value = true
  await vi.waitFor(() => expect(list.families.value).toHaveLength(4))
  list.searchTerm.value = 'inter'
  expect(list.filtered.value.map((entry) => entry.family)).toEqual(['Inter'])
  list.searchTerm.value = 'é'
  expect(list.filtered.value.map((entry) => entry.family)).toEqual(['Inter', 'Éclair'])
})

it.each([
  ["O'Brien Sans", "'O\\'Brien Sans', sans-serif"],
  ['Back\\slash', "'Back\\\\slash', sans-serif"],
])('the family %s is escaped in its CSS', (family, css) => {
  expect(fontFamilyCss(family)).toBe(css)
})
