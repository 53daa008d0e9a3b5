// The auto-layout engine behind the editor's layout service.
import type { LayoutAdapter } from '../../model/editor/services/layout-adapter'
import { computeAllLayouts, computeNodeLayout, layoutSteps } from './compute-layout'
import { estimateTextSize } from './estimate-text-size'
import { getTextMeasurer, setTextMeasurer } from './text-measurer-slot'

export { computeAllLayouts, computeNodeLayout, layoutSteps } from './compute-layout'
export { estimateTextSize } from './estimate-text-size'
export { getTextMeasurer, setTextMeasurer, withTextMeasurer } from './text-measurer-slot'

export const layoutAdapter: LayoutAdapter = {
  computeAllLayouts,
  layoutSteps,
  computeNodeLayout,
  setTextMeasurer,
  getTextMeasurer,
  estimateTextSize,
}
