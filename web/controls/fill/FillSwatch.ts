// A fill drawn as a swatch; inside a bound bindable value a solid fill shows the variable's colour.
import { Primitive } from 'reka-ui'
import { computed, defineComponent, h, type PropType } from 'vue'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { Fill } from '../../model/graph/nodes/paint-types'
import { bindableValueContext } from '../bindable/bindable-value-context'
import { stateAttrs } from '../context/state-attrs'
import { fillCategory, isTransparentFill, swatchBackground } from './use-fill-controls'

function isColor(value: unknown): value is Color {
  return typeof value === 'object' && value !== null && 'r' in value && 'g' in value && 'b' in value && 'a' in value
}

export const FillSwatch = defineComponent({
  name: 'FillSwatch',
  props: {
    fill: { type: Object as PropType<Fill>, required: true },
    label: { type: String, default: undefined },
    as: { type: String, default: 'span' },
    asChild: { type: Boolean, default: false },
  },
  setup(props, { slots }) {
    const bindable = bindableValueContext.optional()
    const bindingState = computed(() => bindable?.state.value ?? 'unbound')
    const shown = computed<Fill>(() => {
      const resolved = bindable?.resolvedValue.value
      if (bindingState.value === 'bound' && props.fill.type === 'SOLID' && isColor(resolved)) return { ...props.fill, color: resolved }
      return props.fill
    })
    return () => {
      const fill = shown.value
      const category = fillCategory(fill.type)
      const background = swatchBackground(fill)
      const transparent = isTransparentFill(fill)
      const bindingAttrs = bindable
        ? stateAttrs({ unbound: bindingState.value === 'unbound', bound: bindingState.value === 'bound', mixed: bindingState.value === 'mixed' })
        : {}
      const attrs = { ...bindingAttrs, ...stateAttrs({ transparent }) }
      return h(
        Primitive,
        {
          as: props.as,
          asChild: props.asChild,
          ...attrs,
          'aria-label': props.label ?? `${category.toLowerCase()} fill`,
          'data-fill-type': fill.type,
          'data-fill-category': category,
          style: { '--brivel-design-fill-swatch-background': background },
          role: 'img',
          'aria-roledescription': 'fill swatch',
          'data-slot': 'swatch',
        },
        () => slots.default?.({ fill, color: fill.color, category, background, transparent, bindingState: bindingState.value, stateAttrs: attrs }),
      )
    }
  },
})
