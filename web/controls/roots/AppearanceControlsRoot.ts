// The appearance composable of the selection (opacity, blend, visibility, corners), passed to the slot.
import { defineComponent } from 'vue'
import { useAppearanceControls } from '../appearance/use-appearance-controls'
import { composableSlot } from '../context/composable-slot'

const VALUES = [
  'node', 'isMulti', 'active', 'hasCornerRadius', 'independentCorners', 'showIndependentCorners', 'cornerRadiusValue',
  'cornerSmoothingPercent', 'opacityPercent', 'blendModeValue', 'visibilityState',
] as const
const ACTIONS = ['updateProp', 'commitProp', 'setBlendMode', 'toggleVisibility', 'toggleIndependentCorners', 'updateCornerProp', 'commitCornerProp'] as const

export const AppearanceControlsRoot = defineComponent({
  name: 'AppearanceControlsRoot',
  setup(_props, { slots }) {
    const controls = useAppearanceControls()
    return () => slots.default?.(composableSlot(controls, VALUES, ACTIONS))
  },
})
