// The toast queue: short messages at the top of the window. Identical messages merge into one toast
// with a count; at most five are kept, the oldest dropped first. The list component times them out.
import { shallowReactive } from 'vue'
import { notificationsMessages } from '../../workspace/messages/namespaces/notifications'
import { errorMessage } from '../../platform/error-message'

export type ToastVariant = 'default' | 'warning' | 'error'

export interface ToastAction {
  label: string
  run: () => unknown
}

export interface Toast {
  id: number
  message: string
  variant: ToastVariant
  count: number
  action?: ToastAction
}

export const TOAST_DURATION = 3000
export const ERROR_TOAST_DURATION = 10000
export const MAX_TOASTS = 5

/** A toast that offers an action stays as long as an error, so there is time to take it. */
export function toastDuration(variant: ToastVariant, hasAction = false): number {
  return variant === 'error' || hasAction ? ERROR_TOAST_DURATION : TOAST_DURATION
}

type ErrorTarget = Pick<Window, 'addEventListener'>

export function createToastQueue() {
  const toasts = shallowReactive<Toast[]>([])
  let nextId = 1
  let errorsCaptured = false

  function add(message: string, variant: ToastVariant, action?: ToastAction): void {
    const index = toasts.findIndex((toast) => toast.message === message && toast.variant === variant)
    if (index >= 0) {
      const merged = toasts[index]!
      toasts[index] = { ...merged, count: merged.count + 1, action }
      return
    }
    toasts.push({ id: nextId++, message, variant, count: 1, action })
    if (toasts.length > MAX_TOASTS) toasts.splice(0, toasts.length - MAX_TOASTS)
  }

  /** Shows a thrown value as an error toast. */
  function reportError(value: unknown): void {
    add(errorMessage(value) || notificationsMessages.get().unexpectedError, 'error')
  }

  return {
    toasts: toasts as readonly Readonly<Toast>[],
    info: (message: string, action?: ToastAction) => add(message, 'default', action),
    warning: (message: string, action?: ToastAction) => add(message, 'warning', action),
    error: (message: string, action?: ToastAction) => add(message, 'error', action),
    remove(id: number): void {
      const index = toasts.findIndex((toast) => toast.id === id)
      if (index >= 0) toasts.splice(index, 1)
    },
    reportError,
    /** Uncaught errors and unhandled rejections become error toasts; effective once per queue. */
    setupGlobalErrorHandler(target: ErrorTarget = window): void {
      if (errorsCaptured) return
      errorsCaptured = true
      target.addEventListener('error', (event) => reportError((event as ErrorEvent).error))
      target.addEventListener('unhandledrejection', (event) => reportError((event as PromiseRejectionEvent).reason))
    },
    TOAST_DURATION,
    ERROR_TOAST_DURATION,
  }
}

export type ToastQueue = ReturnType<typeof createToastQueue>

/** The page's one toast queue. */
export const toast: ToastQueue = createToastQueue()
