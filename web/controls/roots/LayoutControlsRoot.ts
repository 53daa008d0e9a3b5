// The layout composable of the selected node, passed to the slot and to nested layout controls.
import { defineComponent } from 'vue'
import { composableSlot } from '../context/composable-slot'
import { useEditor } from '../../canvas/editor-injection'
import { useLayoutControls } from '../layout/use-layout-controls'
import { layoutControlsContext } from './layout-controls-context'

const VALUES = [
  'node', 'layoutDirection', 'gapAuto', 'isInAutoLayout', 'isGrid', 'isFlex', 'widthSizing', 'heightSizing', 'widthSizingOptions',
  'heightSizingOptions', 'alignGrid', 'showIndividualPadding', 'hasUniformPadding', 'hasSymmetricPadding', 'trackSizingOptions', 'trackLabel',
] as const
const ACTIONS = [
  'updateProp', 'updateSizeLimit', 'setSizeLimitToCurrent', 'commitSizeLimit', 'addSizeLimit', 'removeSizeLimit', 'commitProp', 'setAxisSizing',
  'updateAxisSize', 'commitAxisSize', 'setHorizontalPadding', 'commitHorizontalPadding', 'setVerticalPadding', 'commitVerticalPadding',
  'setAlignment', 'setGapAuto', 'setLayoutDirection', 'updateGridTrack', 'addTrack', 'removeTrack', 'toggleIndividualPadding',
] as const

export const LayoutControlsRoot = defineComponent({
  name: 'LayoutControlsRoot',
  setup(_props, { slots }) {
    const editor = useEditor()
    const controls = layoutControlsContext.provide(useLayoutControls())
    return () => slots.default?.({ editor, ...composableSlot(controls, VALUES, ACTIONS) })
  },
})
