// Variant properties read from component names such as Button/Primary/Large.
import type { ComponentPropertyDefinition } from '../../graph/components/component-types'
import type { SceneNode } from '../../graph/nodes/node-types'

export interface VariantInference {
  definitions: ComponentPropertyDefinition[]
  variants: Map<string, { componentPropertyValues: Record<string, string>; name: string }>
}

/** Nothing unless every name has the same number, at least one, of "/" characters. */
export function inferVariantProperties(components: readonly SceneNode[], newPropertyId: () => string): VariantInference | null {
  const pieces = components.map((component) => component.name.split('/').slice(1).map((piece) => piece.trim()))
  const count = pieces[0]?.length ?? 0
  if (count === 0 || pieces.some((values) => values.length !== count)) return null
  const names = Array.from({ length: count }, (_, k) => (k === 0 ? 'Variant' : `Property ${k + 1}`))
  const definitions = names.map((name, k): ComponentPropertyDefinition => {
    const options = [...new Set(pieces.map((values) => values[k] as string))]
    return { id: newPropertyId(), name, type: 'VARIANT', defaultValue: options[0] ?? '', variantOptions: options }
  })
  const variants: VariantInference['variants'] = new Map()
  components.forEach((component, c) => {
    const values = pieces[c] as string[]
    variants.set(component.id, {
      componentPropertyValues: Object.fromEntries(names.map((name, k) => [name, values[k] as string])),
      name: values.join(', '),
    })
  })
  return { definitions, variants }
}
