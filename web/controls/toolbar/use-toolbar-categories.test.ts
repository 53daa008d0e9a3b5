import { expect, it } from 'vitest'
import { useToolbarCategories } from './use-toolbar-categories'

it('pages through three categories, sliding the way it moves, and stops at both ends', () => {
  const categories = useToolbarCategories()
  categories.goPrev()
  expect([categories.mobileCategory.value, categories.slideDirection.value]).toEqual([0, 1])
  categories.goNext()
  categories.goNext()
  categories.goNext()
  expect([categories.mobileCategory.value, categories.hasNext.value]).toEqual([2, false])
  categories.goPrev()
  expect([categories.mobileCategory.value, categories.slideDirection.value, categories.hasPrev.value]).toEqual([1, -1, true])
  expect(categories.isActive({ key: 'RECTANGLE', flyout: ['RECTANGLE', 'ELLIPSE'] }, 'ELLIPSE')).toBe(true)
})
