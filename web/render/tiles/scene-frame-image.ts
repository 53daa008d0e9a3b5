// The last frame's scene as an image, drawn again while only what lies over it changes: a frame for a
// new hover or selection on a large page replayed the page's whole picture, every node drawn again.
// The scene is drawn into a surface of its own and from there onto the screen: a snapshot of the
// screen's own buffer cannot be copied where its format differs (WebGL's default framebuffer). A large
// page's scene is drawn there over several frames, each adding to what the last drew, so that its first
// frame does not hold the page for seconds.
import type { Canvas, CanvasKit, Image, Surface } from 'canvaskit-wasm'
import type { BackingGeometry, SceneVersions } from './scene-backing'

/** What the scene's pixels were made of: the scene itself and where and how large (in CSS pixels) it was drawn. */
export interface SceneFrame extends BackingGeometry {
  versions: SceneVersions
  color: { r: number; g: number; b: number }
}

/** Where and how the scene was drawn, whatever its versions. */
function viewKeyOf({ versions: v, panX, panY, zoom, dpr, width, height, color }: SceneFrame): string {
  return `${v.pageId}:${panX}:${panY}:${zoom}:${dpr}:${width}x${height}:${color.r},${color.g},${color.b}`
}

function keyOf(frame: SceneFrame): string {
  const v = frame.versions
  return `${v.sceneVersion}:${v.positionPreviewVersion}:${v.fontGeneration}:${viewKeyOf(frame)}`
}

/**
 * Draws the scene from a step on into a canvas scaled by the device pixel ratio; answers the step to go
 * on from in a later frame, or null once it drew the last.
 */
export type SceneSteps = (canvas: Canvas, from: number) => number | null

interface Build {
  key: string
  surface: Surface
  next: number
}

export class SceneFrameImage {
  private image: Image | null = null
  /** The scene and view the image shows; null once it no longer shows the scene as it stands. */
  private key: string | null = null
  /** The view the image shows, which it may stand in for while a newer scene of it is drawn in steps. */
  private viewKey: string | null = null
  private build: Build | null = null

  /** Whether a scene drawn in steps is still missing some: later frames go on with it. */
  get building(): boolean {
    return this.build !== null
  }

  /** Draws the kept scene, into a canvas scaled by the frame's device pixel ratio, when it is the frame's; answers whether it drew. */
  draw(ck: CanvasKit, canvas: Canvas, frame: SceneFrame): boolean {
    const image = this.image
    if (!image || this.key !== keyOf(frame)) return false
    drawImage(ck, canvas, image, frame.dpr)
    return true
  }

  /**
   * Draws the scene with `drawScene` into a surface like the screen's and draws it. A scene drawn whole
   * is kept; one left part-way is taken up again by the next frame of the same scene and view, the steps
   * drawn so far staying in the surface. Until it is whole, the last whole scene of the same view is
   * shown in its place (an edit shows a few frames late rather than the page emptied and filled again);
   * where there is none, what the steps drew so far. False, with nothing drawn, when no such surface can
   * be made.
   */
  drawAndKeep(ck: CanvasKit, screen: Surface, canvas: Canvas, frame: SceneFrame, drawScene: SceneSteps): boolean {
    const key = keyOf(frame)
    if (this.build?.key !== key) {
      this.stopBuilding()
      let surface: Surface | null = null
      try {
        surface = screen.makeSurface(screen.imageInfo())
      } catch {
        surface = null
      }
      if (!surface) return false
      surface.getCanvas().clear(ck.Color4f(frame.color.r, frame.color.g, frame.color.b, 1))
      this.build = { key, surface, next: 0 }
    }
    const build = this.build!
    const own = build.surface.getCanvas()
    const saved = own.save()
    let next: number | null
    try {
      own.scale(frame.dpr, frame.dpr)
      next = drawScene(own, build.next)
      own.restoreToCount(saved)
    } catch (error) {
      this.stopBuilding()
      throw error
    }
    if (next !== null) {
      build.next = next
      if (this.image && this.viewKey === viewKeyOf(frame)) {
        drawImage(ck, canvas, this.image, frame.dpr)
        return true
      }
    }
    build.surface.flush()
    const image = build.surface.makeImageSnapshot()
    if (next !== null) {
      drawImage(ck, canvas, image, frame.dpr)
      image.delete()
      return true
    }
    this.dispose()
    this.image = image
    this.key = key
    this.viewKey = viewKeyOf(frame)
    return this.draw(ck, canvas, frame)
  }

  /** The kept scene no longer shows the scene as it stands; any scene being drawn in steps is dropped. */
  invalidate(): void {
    this.stopBuilding()
    this.key = null
  }

  /** Frees the kept scene and any scene being drawn in steps. */
  dispose(): void {
    this.stopBuilding()
    this.image?.delete()
    this.image = null
    this.key = null
    this.viewKey = null
  }

  /** Drops a scene being drawn in steps: a frame that draws otherwise (a gesture's, a moving view's) leaves it behind. */
  stopBuilding(): void {
    this.build?.surface.delete()
    this.build = null
  }
}

function drawImage(ck: CanvasKit, canvas: Canvas, image: Image, dpr: number): void {
  const [width, height] = [image.width(), image.height()]
  canvas.drawImageRectOptions(image, ck.XYWHRect(0, 0, width, height), ck.XYWHRect(0, 0, width / dpr, height / dpr), ck.FilterMode.Nearest, ck.MipmapMode.None, null)
}
