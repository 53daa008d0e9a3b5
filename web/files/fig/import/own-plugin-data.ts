import { list, rec } from './kiwi-values'

/** Editor-only facts travel in the file's plugin data under our own plugin id (or the former one). */
export const OWN_PLUGIN_IDS = ['brivel-design', 'vask-orel'] as const

export function ownPluginData(change: Record<string, unknown>, key: string): string | undefined {
  for (const value of list(change.pluginData)) {
    const entry = rec(value)
    if (entry && entry.key === key && OWN_PLUGIN_IDS.includes(entry.pluginID as never) && typeof entry.value === 'string') {
      return entry.value
    }
  }
  return undefined
}

/** Own plugin data parsed as JSON; nothing when absent or unreadable. */
export function ownPluginJSON(change: Record<string, unknown>, key: string): unknown {
  const value = ownPluginData(change, key)
  if (value === undefined) return undefined
  try {
    return JSON.parse(value)
  } catch {
    return undefined
  }
}
