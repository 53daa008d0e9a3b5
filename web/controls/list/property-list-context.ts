import type { ComputedRef } from 'vue'
import { createNamedContext } from '../context/create-context'

export interface PropertyListActions {
  add(entry: unknown): void
  remove(index: number): void
  update(index: number, entry: unknown): void
  patch(index: number, partial: Record<string, unknown>): void
  toggleVisibility(index: number): void
  reorder(from: number, to: number): void
}

export interface PropertyListContext {
  propKey: ComputedRef<string>
  items: ComputedRef<readonly unknown[]>
  isMixed: ComputedRef<boolean>
  disabled: ComputedRef<boolean>
  keyOf(entry: unknown, index: number): unknown
  actions: PropertyListActions
}

const context = createNamedContext<PropertyListContext>('PropertyList', '[brivel-design] PropertyList part must be used inside PropertyListRoot')

export const providePropertyList = context.provide

/** The root's context, checked against the part's own `propKey`. */
export function usePropertyList(propKey: string): PropertyListContext {
  const list = context.use()
  if (list.propKey.value !== propKey) throw new Error(`[brivel-design] PropertyList part propKey must match PropertyListRoot (${propKey})`)
  return list
}
