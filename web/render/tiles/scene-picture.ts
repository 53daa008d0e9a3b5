// The recorded picture of a whole page, replayed while the page, the scene, dragged positions and fonts stay the same.
import type { Canvas, SkPicture } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { EMPTY_OVERLAY } from '../renderer/overlay-state'
import { renderNode } from '../renderer/render-node'
import { visualBounds, unionBounds, type Bounds } from './scene-chunk'
import { sameVersions, type SceneVersions } from './scene-backing'

const MARGIN = 1024
const EVERYWHERE = 1e6

/** A frame whose only change is a dragged position, judged against what the last picture or backing was made from. */
export function isPositionPreviewFrame(madeFrom: SceneVersions | null, versions: SceneVersions): boolean {
  return !!madeFrom && madeFrom.sceneVersion === versions.sceneVersion && madeFrom.positionPreviewVersion !== versions.positionPreviewVersion
}

/** Milliseconds a frame spends recording a page shown anew; what is left waits for the next frames. */
const FIRST_RECORD_BUDGET_MS = 30

/** A page's recording under way: its top-level children recorded one picture each, in order. */
interface Recording {
  versions: SceneVersions
  area: ReturnType<CanvasRenderer['ck']['LTRBRect']>
  childIds: readonly string[]
  pictures: SkPicture[]
}

export class ScenePicture {
  picture: SkPicture | null = null
  versions: SceneVersions | null = null
  /** Whether the last frame drew the page unfinished: the next frames go on recording it. */
  pending = false
  private recording: Recording | null = null
  /**
   * The page whose recording started last. Only a page shown anew is recorded over several frames: the same
   * page changed, or changed while it was being recorded, is recorded at once, so no frame shows it short
   * of a part and a stream of changes cannot keep it from ever finishing.
   */
  private startedPageId: string | null = null

  constructor(private readonly now: () => number = () => performance.now()) {}

  /** Pictures of the recording under way, one per top-level child recorded so far. */
  get partCount(): number {
    return this.recording?.pictures.length ?? 0
  }

  /**
   * Replays the page's picture, recording it first when it is missing or stale. A page shown anew is
   * recorded a budget per frame, its top-level children one after another; until the last is in, a
   * frame draws those recorded so far and the page stays `pending`. A large page would otherwise hold
   * the page thread for its whole recording.
   */
  draw(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, versions: SceneVersions): void {
    const hit = !!this.picture && !!this.versions && sameVersions(this.versions, versions)
    r.profiler.setCacheHit(hit)
    r.profiler.setScenePictureMode(hit ? 'picture' : 'record', hit ? null : this.picture ? 'stale' : 'missing')
    this.pending = false
    if (!hit) {
      r.profiler.beginPhase('render:recordPicture')
      const continuing = !!this.recording && sameVersions(this.recording.versions, versions)
      const budget = continuing || versions.pageId !== this.startedPageId ? FIRST_RECORD_BUDGET_MS : Infinity
      const recording = this.record(r, graph, versions, budget)
      r.profiler.endPhase('render:recordPicture')
      if (recording) {
        this.pending = true
        for (const picture of recording.pictures) canvas.drawPicture(picture)
        return
      }
    }
    r.profiler.beginPhase('render:drawPicture')
    if (this.picture) canvas.drawPicture(this.picture)
    r.profiler.endPhase('render:drawPicture')
  }

  /** Records children within the budget (at least one); the recording still under way, or null once the picture is made. */
  private record(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions, budgetMs: number): Recording | null {
    const started = this.now()
    if (!this.recording || !sameVersions(this.recording.versions, versions)) this.recording = this.startRecording(r, graph, versions)
    const recording = this.recording
    const previous = r.worldViewport
    r.worldViewport = { x: -EVERYWHERE, y: -EVERYWHERE, w: 2 * EVERYWHERE, h: 2 * EVERYWHERE }
    try {
      do {
        const id = recording.childIds[recording.pictures.length]
        if (id === undefined) break
        recording.pictures.push(recordPicture(r, recording.area, (canvas) => renderNode(r, canvas, graph, id, EMPTY_OVERLAY)))
      } while (this.now() - started < budgetMs)
    } finally {
      r.worldViewport = previous
    }
    if (recording.pictures.length < recording.childIds.length) return recording
    this.picture = recordPicture(r, recording.area, (canvas) => {
      for (const picture of recording.pictures) canvas.drawPicture(picture)
    })
    this.versions = versions
    r.sceneMadeFrom = versions
    this.dropRecording()
    return null
  }

  private startRecording(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions): Recording {
    this.invalidate()
    this.startedPageId = versions.pageId
    const childIds = graph.getNode(versions.pageId)?.childIds ?? []
    let bounds: Bounds | null = null
    for (const id of childIds) {
      const child = graph.getNode(id)
      if (child) bounds = unionBounds(bounds, visualBounds(child, graph))
    }
    const area = bounds ? r.ck.LTRBRect(bounds.minX - MARGIN, bounds.minY - MARGIN, bounds.maxX + MARGIN, bounds.maxY + MARGIN) : r.ck.LTRBRect(0, 0, 1, 1)
    return { versions, area, childIds: [...childIds], pictures: [] }
  }

  private dropRecording(): void {
    for (const picture of this.recording?.pictures ?? []) picture.delete()
    this.recording = null
  }

  invalidate(): void {
    this.dropRecording()
    this.picture?.delete()
    this.picture = null
    this.versions = null
  }
}

function recordPicture(r: CanvasRenderer, area: Recording['area'], draw: (canvas: Canvas) => void): SkPicture {
  const recorder = new r.ck.PictureRecorder()
  try {
    draw(recorder.beginRecording(area))
    return recorder.finishRecordingAsPicture()
  } finally {
    recorder.delete()
  }
}
