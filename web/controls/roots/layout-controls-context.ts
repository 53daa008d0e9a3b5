// The layout composable shared with the layout controls nested in its root.
import { createNamedContext } from '../context/create-context'
import type { useLayoutControls } from '../layout/use-layout-controls'

export const layoutControlsContext = createNamedContext<ReturnType<typeof useLayoutControls>>(
  'LayoutControls',
  'Layout controls must be used within LayoutControlsRoot',
)

export const useLayoutControlsContext = layoutControlsContext.use
