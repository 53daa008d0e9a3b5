// Readers of input events for template handlers.

const inputOf = (event: Event): HTMLInputElement | null => {
  const target = event.target
  return typeof HTMLInputElement !== 'undefined' && target instanceof HTMLInputElement ? target : null
}

/** The value of the event's input; empty when the target is no input. */
export function inputValue(event: Event): string {
  return inputOf(event)?.value ?? ''
}

export function inputNumber(event: Event): number {
  return Number(inputValue(event))
}

export function blurTarget(event: Event): void {
  ;(event.target as HTMLElement | null)?.blur?.()
}

export function selectInputText(event: Event): void {
  inputOf(event)?.select()
}
