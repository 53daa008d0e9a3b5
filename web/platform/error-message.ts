/** The text a thrown value carries: an error's message, a string itself; empty when there is none. */
export function errorMessage(value: unknown): string {
  if (value instanceof Error) return value.message
  if (value === null || value === undefined) return ''
  if (typeof value === 'object' && typeof (value as { message?: unknown }).message === 'string') {
    return (value as { message: string }).message
  }
  return String(value)
}
