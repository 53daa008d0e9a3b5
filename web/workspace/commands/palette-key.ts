// The palette's key: physical K with Control (Command on macOS) alone; not subject to the text-field suppression.
import { detectPlatform } from './shortcut-display'

export function isPaletteKey(event: KeyboardEvent, mac = detectPlatform() === 'mac'): boolean {
  if (event.code !== 'KeyK' || event.altKey || event.shiftKey) return false
  return mac ? event.metaKey && !event.ctrlKey : event.ctrlKey && !event.metaKey
}
