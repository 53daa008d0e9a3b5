// With the `navigation-benchmark` switch, the automation handle's `test` record gets the navigation recording
// over the active tab's store and its canvas renderers.
import { currentEditorStore } from '../model/editor/tabs/current-store'
import { urlSwitches } from '../platform/settings/url-switches'
import { createNavigationRecording, type SettlingRenderer } from '../render/navigation/navigation-recording'
import { automationHandle } from './automation-handle'

export function installNavigationBenchmark(): void {
  const handle = automationHandle()
  if (!urlSwitches.navigationBenchmark || !handle) return
  const store = () => currentEditorStore.value
  const recording = createNavigationRecording({
    navigationPhase: () => store()?.state.navigation.phase ?? 'idle',
    // The canvases' renderers are the render layer's, which carry the settlement fields.
    renderers: () => (store()?.canvasRenderers ?? []) as unknown as SettlingRenderer[],
    viewport: () => ({ panX: store()?.state.panX ?? 0, panY: store()?.state.panY ?? 0, zoom: store()?.state.zoom ?? 1 }),
  })
  const test = (handle.test ??= {}) as Record<string, unknown>
  test.navigation = recording
}
