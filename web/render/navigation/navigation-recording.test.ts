import { afterEach, expect, test, vi } from 'vitest'
import { createNavigationRecording, NO_CANVAS, NO_RECORDING, type SettlingRenderer } from './navigation-recording'

afterEach(() => vi.unstubAllGlobals())

const renderer = (changes: Partial<SettlingRenderer> = {}): SettlingRenderer => ({
  tracksSceneSettlement: true, tiledSceneEnabled: true, tiledSceneCovered: true, tiledScenePending: false, sceneBackingNeedsCrispRender: false, scenePending: false, pageId: '0:1', ...changes,
})

function recording(renderers: SettlingRenderer[], phase: 'idle' | 'pan' = 'idle') {
  vi.stubGlobal('requestAnimationFrame', (run: () => void) => setTimeout(run, 1))
  return createNavigationRecording({ navigationPhase: () => phase, renderers: () => renderers, viewport: () => ({ panX: 0, panY: 0, zoom: 1 }) })
}

test.each([
  ['no page shown', [renderer({ pageId: null })], 'idle'],
  ['tiles still pending', [renderer({ tiledScenePending: true })], 'idle'],
  ['a blurry retained backing', [renderer({ tiledSceneEnabled: false, sceneBackingNeedsCrispRender: true })], 'idle'],
  ['a large page still drawn in steps', [renderer({ tiledSceneEnabled: false, scenePending: true })], 'idle'],
  ['a navigation still running', [renderer()], 'pan'],
] as const)('settlement with %s rejects after the timeout, reporting the renderers', async (_name, renderers, phase) => {
  await expect(recording([...renderers], phase).waitForSettlement(20)).rejects.toThrow(/^Navigation renderer did not settle within 20 ms: \{"navigationPhase":/)
})

test('settled renderers resolve at once; stopping or starting without a canvas fails clearly', async () => {
  const nav = recording([renderer(), renderer({ tracksSceneSettlement: false, pageId: null, tiledScenePending: true })])
  await expect(nav.waitForSettlement(20)).resolves.toBeUndefined()
  expect(() => nav.stopRecording()).toThrow(NO_RECORDING)
  vi.stubGlobal('document', { querySelector: () => null })
  expect(() => nav.startRecording('pan')).toThrow(NO_CANVAS)
})
