// The parts of a property section: header, title, actions, content and the empty-state action.
import { CollapsibleContent, Primitive } from 'reka-ui'
import { defineComponent, h, type Component } from 'vue'
import { usePropertySection } from './property-section-context'

function sectionPart(name: string, slot: string, element: Component = Primitive) {
  return defineComponent({
    name,
    props: { as: { type: String, default: 'div' }, asChild: { type: Boolean, default: false } },
    setup(props, { slots }) {
      const section = usePropertySection()
      return () => {
        const attrs = { ...section.slotProps.value.stateAttrs, 'data-slot': slot }
        const content = () => slots.default?.(section.slotProps.value)
        return h(element, { ...attrs, as: props.as, asChild: props.asChild }, content)
      }
    },
  })
}

export const PropertySectionHeader = sectionPart('PropertySectionHeader', 'header')
export const PropertySectionTitle = sectionPart('PropertySectionTitle', 'title')
export const PropertySectionActions = sectionPart('PropertySectionActions', 'actions')
export const PropertySectionContent = sectionPart('PropertySectionContent', 'content', CollapsibleContent)

/** Offered only while the section is empty: opens it and tells the owner to add the first entry. */
export const PropertySectionEmptyAction = defineComponent({
  name: 'PropertySectionEmptyAction',
  props: { as: { type: String, default: 'button' }, asChild: { type: Boolean, default: false } },
  emits: { activate: () => true },
  setup(props, { emit, slots }) {
    const section = usePropertySection()
    const onClick = () => {
      if (section.disabled.value) return
      section.slotProps.value.actions.open()
      emit('activate')
    }
    return () => {
      const state = section.slotProps.value
      if (!state.empty) return null
      const plainButton = props.as === 'button' && !props.asChild
      return h(
        Primitive,
        { ...state.stateAttrs, 'data-slot': 'empty-action', as: props.as, asChild: props.asChild, type: plainButton ? 'button' : undefined, onClick },
        () => slots.default?.(state),
      )
    }
  },
})
