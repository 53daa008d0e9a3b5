// Plugin data entries of a node: the program's own keys and namespaced shared keys.
import type { PluginDataEntry } from '../graph/nodes/node-types'

const OWN_ID = 'brivel-design'
// The legacy id is read as the program's own.
const OWN_IDS = new Set([OWN_ID, 'vask-orel'])

const isOwn = (entry: PluginDataEntry): boolean => OWN_IDS.has(entry.pluginId)

function checkText(...values: unknown[]): void {
  for (const value of values) if (typeof value !== 'string') throw new TypeError('Plugin data keys and values must be strings')
}

export function getPluginData(entries: readonly PluginDataEntry[], key: string): string {
  return entries.find((entry) => isOwn(entry) && entry.key === key)?.value ?? ''
}

export function setPluginData(entries: readonly PluginDataEntry[], key: string, value: string): PluginDataEntry[] {
  checkText(key, value)
  const kept = entries.filter((entry) => !(isOwn(entry) && entry.key === key)).map((entry) => ({ ...entry }))
  if (value !== '') kept.push({ pluginId: OWN_ID, key, value })
  return kept
}

export function getPluginDataKeys(entries: readonly PluginDataEntry[]): string[] {
  return entries.filter((entry) => isOwn(entry) && !entry.key.startsWith(`${entry.pluginId}/`)).map((entry) => entry.key)
}

function matchesShared(entry: PluginDataEntry, namespace: string, key: string): boolean {
  if (entry.pluginId !== namespace) return false
  const prefix = `${namespace}/`
  if (entry.key === prefix + key) return true
  return !OWN_IDS.has(namespace) && !entry.key.startsWith(prefix) && entry.key === key
}

export function getSharedPluginData(entries: readonly PluginDataEntry[], namespace: string, key: string): string {
  return entries.find((entry) => matchesShared(entry, namespace, key))?.value ?? ''
}

export function setSharedPluginData(entries: readonly PluginDataEntry[], namespace: string, key: string, value: string): PluginDataEntry[] {
  checkText(namespace, key, value)
  const kept = entries.filter((entry) => !matchesShared(entry, namespace, key)).map((entry) => ({ ...entry }))
  if (value !== '') kept.push({ pluginId: namespace, key: `${namespace}/${key}`, value })
  return kept
}

export function getSharedPluginDataKeys(entries: readonly PluginDataEntry[], namespace: string): string[] {
  const prefix = `${namespace}/`
  const keys: string[] = []
  for (const entry of entries) {
    if (entry.pluginId !== namespace) continue
    if (entry.key.startsWith(prefix)) keys.push(entry.key.slice(prefix.length))
    else if (!OWN_IDS.has(namespace)) keys.push(entry.key)
  }
  return keys
}
