import { useMediaQuery } from '@vueuse/core'
import { computed, type ComputedRef } from 'vue'

/** Narrower than 768 CSS pixels counts as a phone: no rulers, touch-sized interface. */
export const MOBILE_MAX_WIDTH = 767

export function useDeviceClass(): { isMobile: ComputedRef<boolean>; isDesktop: ComputedRef<boolean> } {
  const narrow = useMediaQuery(`(max-width: ${MOBILE_MAX_WIDTH}px)`)
  return { isMobile: computed(() => narrow.value), isDesktop: computed(() => !narrow.value) }
}
