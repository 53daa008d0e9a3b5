// The data-test-id values that identify controls, and the directive that sets them.
import type { Directive } from 'vue'

const mobile = (id: string, isMobile: boolean) => (isMobile ? `mobile-${id}` : id)

export const toolbarToolTestId = (tool: string, isMobile = false) => mobile(`toolbar-tool-${tool.toLowerCase()}`, isMobile)
export const toolbarFlyoutTestId = (tool: string, isMobile = false) => mobile(`toolbar-flyout-${tool.toLowerCase()}`, isMobile)
export const toolbarFlyoutItemTestId = (tool: string, isMobile = false) => mobile(`toolbar-flyout-item-${tool.toLowerCase()}`, isMobile)
export const variablesAddTestId = (type: string) => `variables-add-${type.toLowerCase()}`
export const acpPermissionOptionTestId = (kind: string) => `acp-permission-option-${kind}`

function apply(element: HTMLElement, value: string | null | undefined): void {
  if (value) element.setAttribute('data-test-id', value)
  else element.removeAttribute('data-test-id')
}

/** `v-test-id="…"`: the element's data-test-id, removed when the value is empty. */
export const testId = {
  mounted: (element, binding) => apply(element, binding.value),
  updated: (element, binding) => apply(element, binding.value),
} satisfies Directive<HTMLElement, string | null | undefined>
