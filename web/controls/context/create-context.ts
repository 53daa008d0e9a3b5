// The kit's generic context factory: a Root provides, its parts inject or fail with a named error.
import { inject, provide, type InjectionKey } from 'vue'

export function createControlContext<T>(name: string) {
  const key: InjectionKey<T> = Symbol(name)
  function useContext(): T {
    const context = inject(key, null)
    if (context === null) {
      throw new Error(`[brivel-design] Injection \`${name}\` not found. Component must be used within the corresponding Root.`)
    }
    return context
  }
  function provideContext(context: T): T {
    provide(key, context)
    return context
  }
  return [useContext, provideContext] as const
}

/** A context whose missing-Root error is the member family's own text. */
export function createNamedContext<T>(name: string, missing: string) {
  const key: InjectionKey<T> = Symbol(name)
  return {
    key,
    use(): T {
      const context = inject(key, null)
      if (context === null) throw new Error(missing)
      return context
    },
    /** The context when a Root encloses the caller, else null. */
    optional(): T | null {
      return inject(key, null)
    },
    provide(context: T): T {
      provide(key, context)
      return context
    },
  }
}
