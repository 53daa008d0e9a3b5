// The user's diagnostics switches and retention, kept in local storage and readable reactively.
import { shallowRef, type ShallowRef } from 'vue'
import {
  DIAGNOSTICS_ENABLED_KEY,
  DIAGNOSTICS_RETENTION_KEY,
  readStorageItem,
  USAGE_ENABLED_KEY,
  writeStorageItem,
} from '../storage/local-storage'

export const DIAGNOSTICS_RETENTION_CHOICES = [100, 500, 1000] as const
export type DiagnosticsRetention = (typeof DIAGNOSTICS_RETENTION_CHOICES)[number]
const DEFAULT_RETENTION: DiagnosticsRetention = 500

export function isDiagnosticsRetention(value: unknown): value is DiagnosticsRetention {
  return DIAGNOSTICS_RETENTION_CHOICES.includes(value as DiagnosticsRetention)
}

/** Only the three offered counts are valid; anything else stored (say "250") reads as 500. */
export function parseRetention(stored: string | null): DiagnosticsRetention {
  const value = Number(stored)
  return stored !== null && stored.trim() !== '' && isDiagnosticsRetention(value) ? value : DEFAULT_RETENTION
}

function storedFlag(key: string): ShallowRef<boolean> {
  return shallowRef(readStorageItem(key) !== 'false')
}

export const diagnosticsEnabled = storedFlag(DIAGNOSTICS_ENABLED_KEY)
export const usageEnabled = storedFlag(USAGE_ENABLED_KEY)
export const diagnosticsRetention = shallowRef<DiagnosticsRetention>(parseRetention(readStorageItem(DIAGNOSTICS_RETENTION_KEY)))

export function setDiagnosticsEnabled(enabled: boolean): void {
  diagnosticsEnabled.value = enabled
  writeStorageItem(DIAGNOSTICS_ENABLED_KEY, String(enabled))
}

export function setUsageEnabled(enabled: boolean): void {
  usageEnabled.value = enabled
  writeStorageItem(USAGE_ENABLED_KEY, String(enabled))
}

/** Stores a valid retention; the caller prunes the log to it. */
export function storeDiagnosticsRetention(retention: DiagnosticsRetention): void {
  diagnosticsRetention.value = retention
  writeStorageItem(DIAGNOSTICS_RETENTION_KEY, String(retention))
}
