// The zoom typed into the zoom control: a whole percent above 0, read as a decimal integer.

/** The zoom factor the text asks for, or null when it asks for none (0, negative, not a number). */
export function parseZoomInput(text: string): number | null {
  const percent = Number.parseInt(text.trim(), 10)
  return Number.isFinite(percent) && percent > 0 ? percent / 100 : null
}

/** The zoom as the control shows it: a whole percent and "%". */
export function zoomPercentText(zoom: number): string {
  return `${Math.round(zoom * 100)}%`
}

/** A fixed level's check mark: the zoom is within 0.005 of it. */
export function isAtZoomLevel(zoom: number, level: number): boolean {
  return Math.abs(zoom - level) <= 0.005
}
