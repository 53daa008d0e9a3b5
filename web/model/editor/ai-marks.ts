// Brief outlines around nodes an agent or the assistant touched. While any mark animates, the loop advances
// the render clock once per frame (a repaint request, so that every canvas of the store hears it) and runs in
// the store's shared frame.
import type { EditorCanvasRenderer } from './canvas-renderers'
import type { EditorContext } from './editor-context'
import type { FrameScheduler } from './frame-scheduler'
import type { ActivityMarks } from './services/activity-marks'

export function createAiMarks(ctx: Pick<EditorContext, 'requestRepaint' | 'getRenderer'>, scheduler: () => FrameScheduler) {
  let running = false
  const marks = (): ActivityMarks | null => (ctx.getRenderer() as EditorCanvasRenderer | null)?.marks ?? null

  function tick(): void {
    if (!marks()?.hasActiveFlashes()) {
      running = false
      return
    }
    ctx.requestRepaint()
    scheduler().schedule(tick)
  }

  function start(): void {
    if (running) return
    running = true
    tick()
  }

  /** Runs `mark` on the current renderer's marks; nothing without a renderer. */
  const withMarks = (mark: (m: ActivityMarks) => void, animate = true) => {
    const m = marks()
    if (!m) return
    mark(m)
    if (animate) start()
  }

  return {
    flashNodes: (ids: readonly string[]) => withMarks((m) => ids.forEach((id) => m.flashNode(id))),
    aiMarkActive: (ids: readonly string[]) => withMarks((m) => m.aiMarkActive(ids)),
    aiMarkDone: (ids: readonly string[]) => withMarks((m) => m.aiMarkDone(ids)),
    aiFlashDone: (ids: readonly string[]) => withMarks((m) => m.aiFlashDone(ids)),
    /** The loop is left to notice on its next tick that nothing is left. */
    aiClearAll: () => withMarks((m) => m.aiClearAll(), false),
  }
}

export type AiMarks = ReturnType<typeof createAiMarks>
