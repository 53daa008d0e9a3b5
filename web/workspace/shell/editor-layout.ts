// The widths of the editor's three columns (layers, canvas, properties) in percent, kept between visits.
import { readStorageItem, writeStorageItem } from '../../platform/storage/local-storage'

export const EDITOR_LAYOUT_KEY = 'brivel-design:editor-layout'
export const DEFAULT_EDITOR_LAYOUT: readonly [number, number, number] = [18, 64, 18]

/** The stored record, or the default for anything that is not three finite numbers. */
export function parseEditorLayout(text: string | null): [number, number, number] {
  try {
    const value = JSON.parse(text ?? '') as unknown
    if (Array.isArray(value) && value.length === 3 && value.every((entry) => typeof entry === 'number' && Number.isFinite(entry))) {
      return value as [number, number, number]
    }
  } catch {
    // Unparsable: the default below.
  }
  return [...DEFAULT_EDITOR_LAYOUT]
}

export function readEditorLayout(): [number, number, number] {
  return parseEditorLayout(readStorageItem(EDITOR_LAYOUT_KEY))
}

export function writeEditorLayout(sizes: readonly number[]): void {
  if (sizes.length === 3 && sizes.every(Number.isFinite)) writeStorageItem(EDITOR_LAYOUT_KEY, JSON.stringify(sizes))
}
