// Switches read once from the page address; a change of the address takes a reload.
import { preferences, type CanvasMode } from './preferences'

export interface UrlSwitches {
  test: boolean
  navigationBenchmark: boolean
  recentFiles: boolean
  showChrome: boolean
  sceneRenderer: CanvasMode
  sceneRendererOverride: boolean
  collaborationTransport: 'test' | 'default'
  collaborationRelayURL: string | undefined
}

export function parseUrlSwitches(query: string, preferredRenderer: CanvasMode): UrlSwitches {
  const params = new URLSearchParams(query)
  const renderer = params.get('renderer')
  const override = renderer === 'tiled' || renderer === 'retained'
  return {
    test: params.has('test'),
    navigationBenchmark: params.has('navigation-benchmark'),
    recentFiles: params.has('recent-files'),
    showChrome: !params.has('no-chrome'),
    sceneRenderer: override ? renderer : preferredRenderer,
    sceneRendererOverride: override,
    collaborationTransport: params.get('collabTransport') === 'test' ? 'test' : 'default',
    collaborationRelayURL: params.get('collabRelay') ?? undefined,
  }
}

export const urlSwitches: Readonly<UrlSwitches> = Object.freeze(
  parseUrlSwitches(typeof window === 'undefined' ? '' : window.location.search, preferences.value.rendering.canvasMode),
)

/** The scene renderer mode of this page load. */
export const sceneRenderer: CanvasMode = urlSwitches.sceneRenderer
