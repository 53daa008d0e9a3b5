// Typed export scales: "2.5x", "2,5" and "5000" as the scale they mean, or null for none.
import { clampExportScale } from '../../../controls/export/export-settings'

/**
 * Keeps the digits and the decimal mark; a single comma without a dot is a decimal mark ("2,5" is
 * 2.5), other commas group thousands and are dropped. A finite value above 0 is clamped to the
 * allowed scales; anything else is no scale.
 */
export function parseExportScale(text: string): number | null {
  let kept = text.replace(/[^\d.,]/gu, '')
  const commas = kept.split(',').length - 1
  kept = commas === 1 && !kept.includes('.') ? kept.replace(',', '.') : kept.replaceAll(',', '')
  if (kept === '' || kept.split('.').length > 2) return null
  const value = Number(kept)
  return Number.isFinite(value) && value > 0 ? clampExportScale(value) : null
}

/** "2x", "0.75x": the scale as its field shows it. */
export const formatExportScale = (scale: number) => `${Number(scale.toPrecision(6))}x`
