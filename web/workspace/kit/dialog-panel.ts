import { tv, type VariantProps } from 'tailwind-variants'
import type { UiClasses } from './ui-classes'

/** The centred panel shared by dialogs and alert dialogs. */
export const dialogPanel = tv({
  slots: {
    overlay:
      'fixed inset-0 z-50 bg-black/50 data-[state=open]:animate-fade-in data-[state=closed]:animate-fade-out',
    content:
      'fixed top-1/2 left-1/2 z-50 flex max-h-[min(90vh,48rem)] -translate-x-1/2 -translate-y-1/2 flex-col overflow-hidden rounded-xl bg-panel text-surface shadow-popover outline-none data-[state=open]:animate-popover-in data-[state=closed]:animate-popover-out',
  },
  variants: {
    size: {
      sm: { content: 'w-[min(24rem,92vw)]' },
      md: { content: 'w-[min(32rem,94vw)]' },
      lg: { content: 'w-[min(46rem,94vw)]' },
      xl: { content: 'w-[min(64rem,96vw)]' },
    },
    height: {
      auto: {},
      tall: { content: 'h-[min(75vh,48rem)]' },
      full: { content: 'h-[min(90vh,56rem)] max-h-[min(90vh,56rem)]' },
    },
  },
  defaultVariants: { size: 'md', height: 'auto' },
})

export type DialogPanelVariants = VariantProps<typeof dialogPanel>

/** Props shared by the dialog roots. */
export interface DialogPanelProps {
  size?: DialogPanelVariants['size']
  height?: DialogPanelVariants['height']
  ui?: UiClasses<'overlay' | 'content'>
}
