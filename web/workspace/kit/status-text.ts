import { tv } from 'tailwind-variants'

/** Small notes under settings and panels. */
export const statusText = tv({
  base: 'text-[10px]',
  variants: {
    tone: {
      neutral: 'text-muted',
      success: 'text-success',
      warning: 'text-warning-text',
      error: 'text-error',
    },
  },
  defaultVariants: { tone: 'neutral' },
})
