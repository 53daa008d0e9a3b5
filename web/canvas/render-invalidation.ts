// Decides once per frame whether a canvas layer draws: when forced, or when the render clock, the scene clock
// or (above the scene) the selection moved since its last drawing. Events between frames coalesce.
import type { EditorEventName, EditorEvents } from '../model/editor/editor-events'
import type { EditorState } from '../model/editor/editor-state'
import { frameSchedulerFor } from '../model/editor/frame-scheduler'
import type { RenderLayer } from '../render/renderer/overlay-state'

export interface InvalidationEditor {
  readonly state: EditorState
  onEditorEvent<K extends EditorEventName>(name: K, handler: EditorEvents[K]): () => void
}

export interface InvalidationOptions {
  layer: RenderLayer
  getRenderState?: () => EditorState
  shouldSuspendRender?: () => boolean
}

export interface RenderInvalidation {
  pause(): void
  markRendered(): void
  markDirty(): void
}

export function createRenderInvalidation(editor: InvalidationEditor, draw: () => void, options: InvalidationOptions): RenderInvalidation {
  const scheduler = frameSchedulerFor(editor)
  const renderState = options.getRenderState ?? (() => editor.state)
  let force = true
  let pending = false
  let drawn: { renderVersion: number; sceneVersion: number; selectedIds: unknown } = { renderVersion: -1, sceneVersion: -1, selectedIds: null }

  function frame(): void {
    pending = false
    const state = renderState()
    if (options.shouldSuspendRender?.()) {
      // Keeps polling once per frame until drawing resumes, and then draws whatever changed.
      force = true
      requestFrame()
      return
    }
    const changed =
      state.renderVersion !== drawn.renderVersion ||
      state.sceneVersion !== drawn.sceneVersion ||
      (options.layer !== 'scene' && state.selectedIds !== drawn.selectedIds)
    if (!force && !changed) return
    force = false
    draw()
  }

  function requestFrame(): void {
    if (pending) return
    pending = true
    scheduler.schedule(frame)
  }

  const forceFrame = () => {
    force = true
    requestFrame()
  }

  const offs = [
    editor.onEditorEvent('render:requested', forceFrame),
    editor.onEditorEvent('repaint:requested', forceFrame),
    editor.onEditorEvent('viewport:changed', requestFrame),
  ]
  if (options.layer !== 'scene') offs.push(editor.onEditorEvent('selection:changed', requestFrame))

  return {
    markDirty: forceFrame,
    markRendered() {
      const state = renderState()
      drawn = { renderVersion: state.renderVersion, sceneVersion: state.sceneVersion, selectedIds: state.selectedIds }
    },
    pause() {
      for (const off of offs.splice(0)) off()
      scheduler.cancel(frame)
      pending = false
    },
  }
}
