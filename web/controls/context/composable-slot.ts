// Slot properties made from a composable: the named values unwrapped, then the named operations as `actions`.
import { unref, type UnwrapRef } from 'vue'

export type ComposableSlot<T, V extends keyof T, A extends keyof T> = { [K in V]: UnwrapRef<T[K]> } & { actions: Pick<T, A> }

export function composableSlot<T extends object, V extends keyof T, A extends keyof T>(source: T, values: readonly V[], actions: readonly A[]): ComposableSlot<T, V, A> {
  const slot: Record<string, unknown> = { actions: Object.fromEntries(actions.map((key) => [key, source[key]])) }
  for (const key of values) slot[key as string] = unref(source[key])
  return slot as ComposableSlot<T, V, A>
}
