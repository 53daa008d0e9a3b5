// The recorded picture of a whole page, replayed while the page, the scene, dragged positions and fonts stay the same.
import type { Canvas, SkPicture } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { drawPageChild, recordsPicture } from './subtree-picture-cache'
import { mayShow, type PageSteps } from './page-steps'
import { visualBounds, unionBounds, type Bounds } from './scene-chunk'
import { sameVersions, type SceneVersions } from './scene-backing'

const MARGIN = 1024
const EVERYWHERE = 1e6

/** A frame whose only change is a dragged position, judged against what the last picture or backing was made from. */
export function isPositionPreviewFrame(madeFrom: SceneVersions | null, versions: SceneVersions): boolean {
  return !!madeFrom && madeFrom.sceneVersion === versions.sceneVersion && madeFrom.positionPreviewVersion !== versions.positionPreviewVersion
}

export class ScenePicture {
  picture: SkPicture | null = null
  versions: SceneVersions | null = null
  /** How many of a large page's children the picture leaves out, still to be recorded; 0 when whole. */
  missing = 0
  /** What the picture before this one left out, to tell whether recording in steps gets anywhere. */
  private missingBefore = Infinity

  /** Whether the picture is the whole scene as `versions` stand. */
  holds(versions: SceneVersions): boolean {
    return !!this.picture && this.missing === 0 && !!this.versions && sameVersions(this.versions, versions)
  }

  /**
   * Replays the page's picture, recording it first when it is missing, stale or part of the scene. A
   * large page's (`steps` tell) records no more new pictures of its children than a step allows and
   * leaves out the rest, for later frames.
   */
  draw(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, versions: SceneVersions, steps?: PageSteps): void {
    const hit = this.holds(versions)
    r.profiler.setCacheHit(hit)
    r.profiler.setScenePictureMode(hit ? 'picture' : 'record', hit ? null : this.picture ? 'stale' : 'missing')
    if (!hit) {
      r.profiler.beginPhase('render:recordPicture')
      this.record(r, graph, versions, steps)
      r.profiler.endPhase('render:recordPicture')
    }
    r.profiler.beginPhase('render:drawPicture')
    if (this.picture) canvas.drawPicture(this.picture)
    r.profiler.endPhase('render:drawPicture')
  }

  private record(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions, steps: PageSteps | undefined): void {
    // Steps that left out as many children as the last did get nowhere (pictures the cache could not
    // keep): the page is then recorded whole.
    const progressing = this.missing < this.missingBefore
    this.missingBefore = this.missing > 0 ? this.missing : Infinity
    this.invalidate()
    const childIds = graph.getNode(versions.pageId)?.childIds ?? []
    let bounds: Bounds | null = null
    for (const id of childIds) {
      const child = graph.getNode(id)
      if (child) bounds = unionBounds(bounds, visualBounds(child, graph))
    }
    const area = bounds ? r.ck.LTRBRect(bounds.minX - MARGIN, bounds.minY - MARGIN, bounds.maxX + MARGIN, bounds.maxY + MARGIN) : r.ck.LTRBRect(0, 0, 1, 1)
    const recorder = new r.ck.PictureRecorder()
    const previous = r.worldViewport
    r.worldViewport = { x: -EVERYWHERE, y: -EVERYWHERE, w: 2 * EVERYWHERE, h: 2 * EVERYWHERE }
    try {
      const canvas = recorder.beginRecording(area)
      const allows = steps && progressing && steps.isLarge(graph, versions.pageId) ? steps.recordingBudget(r, graph, versions) : null
      // What the view shows is recorded first, while the step lasts.
      if (allows) for (const id of childIds) if (recordsPicture(r, graph, id) && mayShow(graph, id, previous) && allows(id)) r.subtreePictures.subtreePicture(r, graph, id, versions)
      let missing = 0
      for (const id of childIds) {
        if (allows && !allows(id)) missing++
        else drawPageChild(r, canvas, graph, id, versions)
      }
      this.picture = recorder.finishRecordingAsPicture()
      this.versions = versions
      this.missing = missing
      if (missing === 0) this.missingBefore = Infinity
      r.sceneMadeFrom = versions
    } finally {
      r.worldViewport = previous
      recorder.delete()
    }
  }

  invalidate(): void {
    this.picture?.delete()
    this.picture = null
    this.versions = null
    this.missing = 0
  }
}
