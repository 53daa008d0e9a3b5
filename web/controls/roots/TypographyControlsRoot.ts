// The typography composable of the selected text, passed to the slot; alignment and formatting are
// passed on only when they carry a value.
import { defineComponent, type PropType } from 'vue'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import { composableSlot } from '../context/composable-slot'
import type { FormattingName } from '../typography/text-formatting'
import { useTypographyControls, type TypographyOptions } from '../typography/use-typography-controls'

const VALUES = ['node', 'weights', 'missingFonts', 'hasMissingFonts', 'activeFormatting'] as const
const ACTIONS = [
  'setFamily', 'setWeight', 'setDirection', 'setVerticalAlign', 'setTextCase', 'setTruncation', 'setFontFeature', 'updateProp', 'commitProp',
  'toggleBold', 'toggleItalic',
] as const

export const TypographyControlsRoot = defineComponent({
  name: 'TypographyControlsRoot',
  props: { fontLoader: { type: Object as PropType<TypographyOptions['loader']>, default: undefined } },
  setup(props, { slots }) {
    const controls = useTypographyControls(props.fontLoader ? { loader: props.fontLoader } : {})
    const extra = {
      align(value: SceneNode['textAlignHorizontal'] | '' | null | undefined) {
        if (value) controls.setAlign(value)
      },
      formatting(list: unknown) {
        if (Array.isArray(list)) void controls.onFormattingChange(list as FormattingName[])
      },
    }
    return () => {
      const slot = composableSlot(controls, VALUES, ACTIONS)
      return slots.default?.({ ...slot, actions: { ...slot.actions, ...extra } })
    }
  },
})
