// The retained scene backing: a raster of the viewport and its surroundings, shown scaled while the view moves
// and rebuilt crisp afterwards, a few top-level children per frame.
import type { Canvas, Image, Surface } from 'canvaskit-wasm'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { CanvasRenderer } from '../renderer/canvas-renderer'
import { drawChildrenWithOverlay, drawTopLevelChild, overlayChildIds } from './subtree-picture-cache'
import type { SceneOverlayState } from '../renderer/overlay-state'
import { exactSpace } from '../renderer/moved-leaves'
import { childBounds, reachedArea, type ChildBounds, type Damage } from './backing-damage'

export interface SceneVersions {
  pageId: string
  sceneVersion: number
  positionPreviewVersion: number
  fontGeneration: number
}

/** Where a backing sits: its own pan (screen origin of the world in backing units), zoom and size. */
export interface BackingGeometry {
  panX: number
  panY: number
  zoom: number
  dpr: number
  width: number
  height: number
}

export interface SceneBacking extends SceneVersions, BackingGeometry {
  image: Image
  /** Kept to mend the parts an edit reached. */
  surface: Surface
  /** Where each top-level child was drawn, in page space. */
  bounds: ChildBounds
  /** Top-level children whose pictures the scene's changes dropped since it was made; null for every child. */
  changed: Set<string> | null
}

interface BackingBuild extends SceneVersions, BackingGeometry {
  surface: Surface
  childIds: string[]
  index: number
  startedAt: number
  bounds: ChildBounds
  changed: Set<string> | null
}

const MAX_BACKING_PIXELS = 16_000_000
const STEP_BUDGET_MS = 6
/** A step of a backing built while nothing else of the scene can be shown: a frame's worth of drawing. */
const FIRST_STEP_BUDGET_MS = 16
const ZOOM_EPSILON = 1e-4
const FRAME_MS = 1000 / 60

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value))

export function sameVersions(a: SceneVersions, b: SceneVersions): boolean {
  return a.pageId === b.pageId && a.sceneVersion === b.sceneVersion && a.positionPreviewVersion === b.positionPreviewVersion && a.fontGeneration === b.fontGeneration
}

function sameGeometry(a: BackingGeometry, b: BackingGeometry): boolean {
  return a.panX === b.panX && a.panY === b.panY && Math.abs(a.zoom - b.zoom) <= ZOOM_EPSILON && a.dpr === b.dpr && a.width === b.width && a.height === b.height
}

/** The backing for the renderer's present view: up to three viewports across, within the pixel budget. */
export function backingGeometry(r: CanvasRenderer): BackingGeometry {
  const area = r.viewportWidth * r.viewportHeight * r.dpr * r.dpr
  const factor = area > 0 ? clamp(Math.sqrt(MAX_BACKING_PIXELS / area), 1, 3) : 1
  // Whole device pixels: a backing shown where it was made is then copied, not resampled.
  const extendX = Math.round((r.viewportWidth * (factor - 1) * r.dpr) / 2) / r.dpr
  const extendY = Math.round((r.viewportHeight * (factor - 1) * r.dpr) / 2) / r.dpr
  return {
    panX: r.panX + extendX,
    panY: r.panY + extendY,
    zoom: r.zoom > 0 ? r.zoom : 1,
    dpr: r.dpr,
    width: Math.max(1, Math.ceil(r.viewportWidth + 2 * extendX)),
    height: Math.max(1, Math.ceil(r.viewportHeight + 2 * extendY)),
  }
}

export class RetainedBacking {
  backing: SceneBacking | null = null
  build: BackingBuild | null = null
  allocationFailed = false
  averageRecordMs = 40
  averageViewportIntervalMs = 80
  lastViewportEventAt = 0
  lastViewport: { panX: number; panY: number; zoom: number } | null = null
  readonly now: () => number

  constructor(now: () => number = () => performance.now()) {
    this.now = now
  }

  /** Notes a top-level child the scene's changes reached (null: any of them), as the children's pictures are settled. */
  childChanged(childId: string | null): void {
    for (const made of [this.backing, this.build]) {
      if (!made) continue
      if (childId === null) made.changed = null
      else made.changed?.add(childId)
    }
  }

  /** Notes a change of view and how long a scaled backing may stand in for a crisp one. */
  trackViewport(r: CanvasRenderer): void {
    const view = { panX: r.panX, panY: r.panY, zoom: r.zoom }
    const last = this.lastViewport
    if (last && last.panX === view.panX && last.panY === view.panY && last.zoom === view.zoom) return
    const now = this.now()
    if (last) this.averageViewportIntervalMs = this.averageViewportIntervalMs * 0.8 + clamp(now - this.lastViewportEventAt, 1, 500) * 0.2
    this.lastViewport = view
    this.lastViewportEventAt = now
    r.sceneBackingPreviewUntil = now + this.previewTime()
    r.sceneBackingNeedsCrispRender = !!this.backing
  }

  private previewTime(): number {
    const record = clamp(this.averageRecordMs, 2 * FRAME_MS, 18 * FRAME_MS)
    const interval = clamp(this.averageViewportIntervalMs, 1, 18 * FRAME_MS)
    if (interval > 4 * FRAME_MS) return record
    return clamp(Math.max(record, interval * clamp(record / interval, 1, 4)), 2 * FRAME_MS, 18 * FRAME_MS)
  }

  /**
   * Draws the scene from the backing, building or advancing it first; answers whether it drew. On a
   * `large` page a backing is built a step a frame, showing the last whole one (or what stands of the
   * new one) meanwhile.
   */
  drawFrame(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, versions: SceneVersions, navigating: boolean, large = false): boolean {
    if (this.allocationFailed) return false
    const present = backingGeometry(r)
    if (navigating && this.backing) {
      this.discardBuild()
      r.sceneBackingNeedsCrispRender = true
      return this.drawIfUsable(r, canvas, versions, true)
    }
    this.mend(r, graph, versions)
    const preview = this.now() < r.sceneBackingPreviewUntil
    const backing = this.backing
    const current = !!backing && sameVersions(backing, versions)
    const building = !!this.build && sameVersions(this.build, versions) && sameGeometry(this.build, present)
    if (this.build && this.usable(r, versions, preview)) this.advance(r, graph, versions, present)
    else if (!backing || !current || !this.coversScaled(r, backing)) {
      if (!building) {
        this.discardBuild()
        this.start(r, graph, versions, present)
      }
      this.advance(r, graph, versions, present, large ? FIRST_STEP_BUDGET_MS : Infinity)
      if (this.build) {
        // The last whole scene of this view stands until the new one is; else what stands of the new one.
        r.sceneBackingNeedsCrispRender = true
        return (!!backing && backing.pageId === versions.pageId && this.coversExact(r, backing) && this.drawBacking(r, canvas, backing)) || this.drawBacking(r, canvas, this.build)
      }
    } else if (!sameGeometry(backing, present)) {
      if (!this.build || !sameGeometry(this.build, present)) {
        this.discardBuild()
        this.start(r, graph, versions, present)
      }
      this.advance(r, graph, versions, present)
    }
    const shown = this.backing
    r.sceneBackingNeedsCrispRender = !!this.build || (!!shown && Math.abs(shown.zoom - present.zoom) > ZOOM_EPSILON)
    return this.drawIfUsable(r, canvas, versions, preview || !!this.build)
  }

  /**
   * Brings a backing made before the scene's last changes up to date where they reached: the parts of
   * it where the changed children were and are now are drawn again, with every child there. A change
   * that may reach any child, a damage larger than a quarter of the backing, or one reaching a background
   * blur, leaves it to a new build.
   */
  private mend(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions): void {
    const backing = this.backing
    if (!backing || sameVersions(backing, versions)) return
    if (backing.pageId !== versions.pageId || backing.fontGeneration !== versions.fontGeneration) return
    r.subtreePictures.settle(graph, versions)
    const changed = backing.changed
    if (!changed) return
    const area = reachedArea(graph, versions, backing, changed)
    if (!area) return
    if (area !== 'none') this.drawAgain(r, graph, versions, backing, area)
    // A child that left the page is no longer drawn anywhere in the backing.
    for (const id of changed) {
      if (graph.getNode(id)?.parentId === versions.pageId) backing.bounds.set(id, childBounds(graph, id))
      else backing.bounds.delete(id)
    }
    changed.clear()
    // A build of the scene before these changes (for a moved view) starts again from the mended one.
    if (this.build && !sameVersions(this.build, versions)) this.discardBuild()
    backing.sceneVersion = versions.sceneVersion
    backing.positionPreviewVersion = versions.positionPreviewVersion
    r.sceneMadeFrom = { pageId: backing.pageId, sceneVersion: backing.sceneVersion, positionPreviewVersion: backing.positionPreviewVersion, fontGeneration: backing.fontGeneration }
  }

  /**
   * A gesture's frame (a drag's previews, a text or a vector being edited) from the backing: the backing
   * where nothing changed, and directly over it the part where the children the scene's changes or the
   * gesture reach were and are, with every child there. False where the backing cannot serve: none of
   * this view's zoom, a change that may reach any child, too large a part or a background blur in it.
   */
  drawAround(r: CanvasRenderer, canvas: Canvas, graph: SceneGraph, overlay: SceneOverlayState, versions: SceneVersions): boolean {
    const backing = this.backing
    if (!backing || backing.pageId !== versions.pageId || backing.fontGeneration !== versions.fontGeneration || !this.coversExact(r, backing)) return false
    r.subtreePictures.settle(graph, versions)
    if (!backing.changed) return false
    const direct = overlayChildIds(graph, overlay, versions.pageId)
    const area = reachedArea(graph, versions, backing, new Set([...backing.changed, ...direct]))
    if (!area) return false
    this.drawBacking(r, canvas, backing)
    if (area === 'none') return true
    const zoom = r.zoom > 0 ? r.zoom : 1
    const { x, y, w, h } = area.world
    drawPart(r, canvas, r.ck.XYWHRect(x * zoom + r.panX, y * zoom + r.panY, w * zoom, h * zoom), area, () => {
      canvas.translate(r.panX, r.panY)
      canvas.scale(zoom, zoom)
      drawChildrenWithOverlay(r, canvas, graph, area.childIds, direct, overlay, exactSpace(canvas.getTotalMatrix()))
    })
    return true
  }

  private drawAgain(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions, backing: SceneBacking, area: Damage): void {
    const canvas = backing.surface.getCanvas()
    // Drawing into the surface while its snapshot lives would copy every pixel first.
    backing.image.delete()
    try {
      drawPart(r, canvas, r.ck.LTRBRect(area.left, area.top, area.right, area.bottom), area, () => {
        canvas.scale(backing.dpr, backing.dpr)
        canvas.translate(backing.panX, backing.panY)
        canvas.scale(backing.zoom, backing.zoom)
        for (const id of area.childIds) drawTopLevelChild(r, canvas, graph, id, versions)
      })
    } finally {
      backing.surface.flush()
      backing.image = backing.surface.makeImageSnapshot()
    }
  }

  private usable(r: CanvasRenderer, versions: SceneVersions, scaling: boolean): boolean {
    const backing = this.backing
    if (!backing || !sameVersions(backing, versions)) return false
    return (scaling && this.coversScaled(r, backing)) || this.coversExact(r, backing)
  }

  /** The backing's rectangle on screen under the present view. */
  private placement(r: CanvasRenderer, backing: BackingGeometry) {
    const ratio = (r.zoom > 0 ? r.zoom : 1) / backing.zoom
    return { x: r.panX - backing.panX * ratio, y: r.panY - backing.panY * ratio, w: backing.width * ratio, h: backing.height * ratio }
  }

  private coversScaled(r: CanvasRenderer, backing: SceneBacking): boolean {
    const at = this.placement(r, backing)
    return at.x <= 0 && at.y <= 0 && at.x + at.w >= r.viewportWidth && at.y + at.h >= r.viewportHeight
  }

  private coversExact(r: CanvasRenderer, backing: SceneBacking): boolean {
    return Math.abs(backing.zoom - r.zoom) <= ZOOM_EPSILON && this.coversScaled(r, backing)
  }

  private drawIfUsable(r: CanvasRenderer, canvas: Canvas, versions: SceneVersions, scaling: boolean): boolean {
    const backing = this.backing
    return !!backing && this.usable(r, versions, scaling) && this.drawBacking(r, canvas, backing)
  }

  /** Draws a backing, or what a build has drawn so far, where it lies under the present view. */
  private drawBacking(r: CanvasRenderer, canvas: Canvas, from: SceneBacking | BackingBuild): boolean {
    const ck = r.ck
    const image = 'image' in from ? from.image : from.surface.makeImageSnapshot()
    const at = this.placement(r, from)
    const source = ck.XYWHRect(0, 0, from.width * from.dpr, from.height * from.dpr)
    canvas.drawImageRectOptions(image, source, ck.XYWHRect(at.x, at.y, at.w, at.h), ck.FilterMode.Linear, ck.MipmapMode.None, null)
    if (image !== (from as SceneBacking).image) image.delete()
    return true
  }

  private start(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions, geometry: BackingGeometry): void {
    const width = Math.ceil(geometry.width * geometry.dpr)
    const height = Math.ceil(geometry.height * geometry.dpr)
    const ck = r.ck
    let surface: Surface | null = null
    try {
      surface = r.surface?.makeSurface({ width, height, alphaType: ck.AlphaType.Premul, colorType: ck.ColorType.RGBA_8888, colorSpace: ck.ColorSpace.SRGB }) ?? null
    } catch {
      surface = null
    }
    if (!surface) {
      console.warn(`Disabling retained scene backing after CanvasKit failed to allocate ${width}×${height}`)
      this.allocationFailed = true
      return
    }
    const color = r.pageColor
    surface.getCanvas().clear(ck.Color4f(color.r, color.g, color.b, 1))
    // What the scene's changes reached so far is in this build: told to the backing it replaces.
    r.subtreePictures.settle(graph, versions)
    this.build = { ...versions, ...geometry, surface, childIds: [...(graph.getNode(versions.pageId)?.childIds ?? [])], index: 0, startedAt: this.now(), bounds: new Map(), changed: new Set() }
  }

  /** Draws children into the running build for up to the step budget (at least one); installs it when done. */
  private advance(r: CanvasRenderer, graph: SceneGraph, versions: SceneVersions, present: BackingGeometry, budgetMs = STEP_BUDGET_MS): void {
    const build = this.build
    if (!build) return
    if (!sameVersions(build, versions) || !sameGeometry(build, present)) {
      this.discardBuild()
      return
    }
    const started = this.now()
    const canvas = build.surface.getCanvas()
    const previous = r.worldViewport
    r.worldViewport = { x: -build.panX / build.zoom, y: -build.panY / build.zoom, w: build.width / build.zoom, h: build.height / build.zoom }
    const saved = canvas.save()
    try {
      canvas.scale(build.dpr, build.dpr)
      canvas.translate(build.panX, build.panY)
      canvas.scale(build.zoom, build.zoom)
      do {
        const id = build.childIds[build.index++]
        if (id) {
          drawTopLevelChild(r, canvas, graph, id, versions)
          build.bounds.set(id, childBounds(graph, id))
        }
      } while (build.index < build.childIds.length && this.now() - started < budgetMs)
    } finally {
      canvas.restoreToCount(saved)
      r.worldViewport = previous
    }
    if (build.index < build.childIds.length) return
    build.surface.flush()
    const image = build.surface.makeImageSnapshot()
    this.build = null
    this.dropBacking()
    const made: SceneVersions = { pageId: build.pageId, sceneVersion: build.sceneVersion, positionPreviewVersion: build.positionPreviewVersion, fontGeneration: build.fontGeneration }
    r.sceneMadeFrom = made
    this.backing = { ...made, panX: build.panX, panY: build.panY, zoom: build.zoom, dpr: build.dpr, width: build.width, height: build.height, image, surface: build.surface, bounds: build.bounds, changed: build.changed }
    this.averageRecordMs = this.averageRecordMs * 0.8 + clamp(this.now() - build.startedAt, 1, 1000) * 0.2
  }

  private discardBuild(): void {
    this.build?.surface.delete()
    this.build = null
  }

  private dropBacking(): void {
    this.backing?.image.delete()
    this.backing?.surface.delete()
    this.backing = null
  }

  /** Drops the backing and any build; the next frame builds again. */
  invalidate(): void {
    this.discardBuild()
    this.dropBacking()
  }

  /** After a new surface: allocation may succeed again. */
  reset(): void {
    this.invalidate()
    this.allocationFailed = false
  }
}

/** Draws a part of the scene afresh on the page colour: `place` sets the canvas in page space and draws. */
function drawPart(r: CanvasRenderer, canvas: Canvas, clip: Float32Array, area: Damage, place: () => void): void {
  const previous = r.worldViewport
  const saved = canvas.save()
  try {
    canvas.clipRect(clip, r.ck.ClipOp.Intersect, false)
    const color = r.pageColor
    canvas.clear(r.ck.Color4f(color.r, color.g, color.b, 1))
    r.worldViewport = area.world
    place()
  } finally {
    canvas.restoreToCount(saved)
    r.worldViewport = previous
  }
}
