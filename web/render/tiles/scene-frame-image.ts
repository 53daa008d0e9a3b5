// The last frame's scene as an image, drawn again while only what lies over it changes: a frame for a
// new hover or selection on a large page replayed the page's whole picture, every node drawn again.
// The scene is drawn into a surface of its own and from there onto the screen: a snapshot of the
// screen's own buffer cannot be copied where its format differs (WebGL's default framebuffer).
import type { Canvas, CanvasKit, Image, Surface } from 'canvaskit-wasm'
import type { BackingGeometry, SceneVersions } from './scene-backing'

/** What the scene's pixels were made of: the scene itself and where and how large (in CSS pixels) it was drawn. */
export interface SceneFrame extends BackingGeometry {
  versions: SceneVersions
  color: { r: number; g: number; b: number }
}

function keyOf({ versions: v, panX, panY, zoom, dpr, width, height, color }: SceneFrame): string {
  return `${v.pageId}:${v.sceneVersion}:${v.positionPreviewVersion}:${v.fontGeneration}:${panX}:${panY}:${zoom}:${dpr}:${width}x${height}:${color.r},${color.g},${color.b}`
}

export class SceneFrameImage {
  private image: Image | null = null
  private key: string | null = null

  /** Draws the kept scene, into a canvas scaled by the frame's device pixel ratio, when it is the frame's; answers whether it drew. */
  draw(ck: CanvasKit, canvas: Canvas, frame: SceneFrame): boolean {
    const image = this.image
    if (!image || this.key !== keyOf(frame)) return false
    const [width, height] = [image.width(), image.height()]
    canvas.drawImageRectOptions(image, ck.XYWHRect(0, 0, width, height), ck.XYWHRect(0, 0, width / frame.dpr, height / frame.dpr), ck.FilterMode.Nearest, ck.MipmapMode.None, null)
    return true
  }

  /**
   * Draws the scene with `drawScene` (given a canvas scaled by the device pixel ratio) into a surface like
   * the screen's, keeps it, and draws it; false, with nothing drawn, when no such surface can be made.
   */
  drawAndKeep(ck: CanvasKit, screen: Surface, canvas: Canvas, frame: SceneFrame, drawScene: (canvas: Canvas) => void): boolean {
    let surface: Surface | null = null
    try {
      surface = screen.makeSurface(screen.imageInfo())
    } catch {
      surface = null
    }
    if (!surface) return false
    try {
      const own = surface.getCanvas()
      own.clear(ck.Color4f(frame.color.r, frame.color.g, frame.color.b, 1))
      own.scale(frame.dpr, frame.dpr)
      drawScene(own)
      surface.flush()
      this.invalidate()
      this.image = surface.makeImageSnapshot()
      this.key = keyOf(frame)
    } finally {
      surface.delete()
    }
    return this.draw(ck, canvas, frame)
  }

  invalidate(): void {
    this.image?.delete()
    this.image = null
    this.key = null
  }
}
