// The narrow toolbar's three category pages and which entry shows as active.
import { computed, ref } from 'vue'

export interface CategoryToolEntry {
  key: string
  flyout?: readonly string[]
}

const LAST_CATEGORY = 2

export function isToolActive(tool: CategoryToolEntry, activeKey: string): boolean {
  return tool.key === activeKey || (tool.flyout?.includes(activeKey) ?? false)
}

/** The key an entry shows: the active tool when it is in the flyout, else the flyout's last choice, else its own. */
export function activeKeyForTool(tool: CategoryToolEntry, activeKey: string, lastChoices: Readonly<Record<string, string>>): string {
  if (tool.flyout?.includes(activeKey)) return activeKey
  return lastChoices[tool.key] ?? tool.key
}

export function useToolbarCategories() {
  const mobileCategory = ref(0)
  const slideDirection = ref<1 | -1>(1)
  const hasPrev = computed(() => mobileCategory.value > 0)
  const hasNext = computed(() => mobileCategory.value < LAST_CATEGORY)
  return {
    mobileCategory,
    slideDirection,
    hasPrev,
    hasNext,
    goPrev(): void {
      if (!hasPrev.value) return
      slideDirection.value = -1
      mobileCategory.value -= 1
    },
    goNext(): void {
      if (!hasNext.value) return
      slideDirection.value = 1
      mobileCategory.value += 1
    },
    isActive: isToolActive,
    activeKeyForTool,
  }
}
