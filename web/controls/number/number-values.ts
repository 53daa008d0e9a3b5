// Rounding, clamping and stepping of number-field values.

export interface StepModifiers {
  shiftKey?: boolean
  altKey?: boolean
}

/** Rounds to 14 significant digits, dropping binary noise such as 0.30000000000000004. */
export function normalizeNumber(value: number): number {
  return Number.isFinite(value) ? Number(value.toPrecision(14)) : value
}

export function clampNumber(value: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, value))
}

export function stepNumber(value: number, direction: 1 | -1, step: number, modifiers: StepModifiers, min: number, max: number): number {
  const multiplier = (modifiers.shiftKey ? 10 : 1) * (modifiers.altKey ? 0.1 : 1)
  return clampNumber(normalizeNumber(value + direction * step * multiplier), min, max)
}
