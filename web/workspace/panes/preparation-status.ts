// What the loading overlay says while a document is being prepared.
import type { PreparationState } from '../../model/editor/preparation-events'
import type { workspaceMessages } from '../messages/namespaces/workspace'

type WorkspaceTexts = ReturnType<typeof workspaceMessages.get>

const PHASE_KEYS = {
  reading: 'phaseReading',
  decoding: 'phaseDecoding',
  materializing: 'phaseMaterializing',
  'populating-page': 'phasePopulatingPage',
  'resolving-fonts': 'phaseResolvingFonts',
  'resolving-fallbacks': 'phaseResolvingFallbacks',
  layout: 'phaseLayout',
  'preparing-render': 'phasePreparingRender',
} as const satisfies Record<string, keyof WorkspaceTexts>

export function phaseLabel(texts: WorkspaceTexts, preparation: PreparationState | null): string {
  const key = preparation ? PHASE_KEYS[preparation.phase as keyof typeof PHASE_KEYS] : undefined
  return key ? (texts[key] as string) : texts.loading
}

/** Whole percent, clamped to 0..100; null (indeterminate) without progress or with a total of 0 or less. */
export function progressPercent(progress: { completed: number; total: number } | null | undefined): number | null {
  if (!progress || !(progress.total > 0)) return null
  return Math.min(100, Math.max(0, Math.round((progress.completed / progress.total) * 100)))
}
