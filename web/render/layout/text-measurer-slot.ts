// The one slot through which layout measures text nodes. The renderer installs its measurer while it lays out and
// puts the previous one back afterwards, also when that work fails.
import type { TextMeasurer } from '../../model/editor/services/text-measurer'

let current: TextMeasurer | undefined

export function setTextMeasurer(measurer: TextMeasurer | undefined): void {
  current = measurer
}

export function getTextMeasurer(): TextMeasurer | undefined {
  return current
}

/** Runs `work` with `measurer` installed and restores the previous measurer however `work` ends. */
export function withTextMeasurer<T>(measurer: TextMeasurer | undefined, work: () => T): T {
  const previous = current
  current = measurer
  try {
    return work()
  } finally {
    current = previous
  }
}
