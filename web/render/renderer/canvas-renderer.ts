// The CanvasKit renderer of one canvas layer: its surface and screen transform, reusable paints, fonts, and the
// caches of paths, images and filters that make redraws cheap. Drawing itself lives in the modules beside it.
import type { Canvas, CanvasKit, Font, Image, ImageFilter, MaskFilter, Paint, Paragraph, Path, Surface, TypefaceFontProvider } from 'canvaskit-wasm'
import type { Color } from '../../model/graph/nodes/basic-types'
import type { SceneNode } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { EditorState, NavigationPhase } from '../../model/editor/editor-state'
import { fontManager as sharedFontManager, type FontManager } from '../fonts/font-manager'
import type { ResolutionCallback } from '../fonts/font-resolver'
import { DEFAULT_FONT_STYLE } from '../fonts/style-names'
import { DEFAULT_FONT_FAMILY, DEFAULT_PAGE_COLOR } from '../../model/graph/nodes/editor-constants'
import { NodePathCache } from '../geometry/node-path-cache'
import { makeNodeShapePath } from '../geometry/node-shape-path'
import { ShapeOutlineCache } from '../geometry/shape-outline-cache'
import type { OutlineContext } from '../geometry/outlines'
import type { CanvasRendererInvalidation } from '../../model/editor/services/renderer-invalidation'
import type { TextMeasurer } from '../../model/editor/services/text-measurer'
import { runSteps } from '../../model/editor/pages/run-in-slices'
import { measureTextNode } from '../text/measure-text'
import { buildParagraph } from '../text/paragraph'
import { EMPTY_OVERLAY, type RenderLayer, type SceneOverlayState, type WorldRect } from './overlay-state'
import { exactSpace } from './moved-leaves'
import { renderNode } from './render-node'
import { StrokeState } from './stroke-state'
import { RetainedBacking, type SceneVersions } from '../tiles/scene-backing'
import { isPositionPreviewFrame, ScenePicture } from '../tiles/scene-picture'
import { TextParagraphCache } from './text-paragraph-cache'
import { drawChildrenAroundOverlay, SubtreePictureCache } from '../tiles/subtree-picture-cache'
import { TiledScene } from '../tiles/tiled-scene'
import { SceneFrameImage, type SceneSteps } from '../tiles/scene-frame-image'
import { PageSteps } from '../tiles/page-steps'
import { ActivityMarkSet } from '../overlays/activity-marks'
import { drawOverlays, type OverlayState } from '../overlays/draw-overlays'
import type { TextEditView } from '../overlays/draw-text-edit'
import { LabelCache } from '../overlays/label-cache'
import { LabelParagraphCache } from '../overlays/label-paragraphs'
import { traceMark } from '../trace/trace-marks'
import { drawHud } from '../profiler/draw-hud'
import { FrameProfiler } from '../profiler/frame-profiler'
import { isKnownUndecodable, markUndecodable } from './missing-image'

export const DEFAULT_FONT_SIZE = 14
const UNBOUNDED = 1e9
const NAVIGATING = new Set<NavigationPhase>(['pan', 'zoom', 'momentum', 'settling'])

/** Frames that show a passing state of the scene, drawn directly rather than kept. */
function isVolatile(overlay: SceneOverlayState): boolean {
  return !!(overlay.dropTargetId || overlay.rotationPreview || overlay.editingTextId || overlay.nodeEditState)
}

function resumedPenSource(pen: Record<string, unknown> | null | undefined): { nodeId: string } | null {
  return typeof pen?.resumingNodeId === 'string' ? { nodeId: pen.resumingNodeId } : null
}

export interface CanvasRendererOptions {
  /** The font manager that owns the font bytes; the page's own by default. */
  fontManager?: FontManager
}

export class CanvasRenderer implements CanvasRendererInvalidation {
  readonly ck: CanvasKit
  surface: Surface | null
  readonly gl: WebGL2RenderingContext | null
  readonly fontManager: FontManager

  panX = 0
  panY = 0
  zoom = 1
  dpr = 1
  viewportWidth = 0
  viewportHeight = 0
  worldViewport: WorldRect = { x: -UNBOUNDED, y: -UNBOUNDED, w: 2 * UNBOUNDED, h: 2 * UNBOUNDED }
  pageId: string | null = null
  pageColor: Color = DEFAULT_PAGE_COLOR
  showRulers = true
  tracksSceneSettlement = true
  /** False when its canvas draws the scene alone, beneath another drawing the overlays. */
  drawsOverlays = true
  tiledSceneEnabled = false
  tiledScenePending = false
  tiledSceneCovered = false
  /** A large page's scene is still being drawn in steps: the next frames go on with it. */
  scenePending = false
  sceneBackingNeedsCrispRender = false
  sceneBackingPreviewUntil = 0
  navigationPhase: NavigationPhase = 'idle'
  navigationGeneration = 0

  /** Nodes visited and culled in the last frame. */
  nodeCount = 0
  culledCount = 0

  readonly fillPaint: Paint
  /** Its width, cap, join and miter change only through `strokeState`. */
  readonly strokePaint: Paint
  readonly strokeState: StrokeState
  readonly opacityPaint: Paint
  readonly effectLayerPaint: Paint
  readonly auxFill: Paint
  readonly auxStroke: Paint
  /** Keeps what lies under it where the layer it closes is opaque (masks). */
  readonly maskPaint: Paint
  /** Turns a mask's luminance into alpha. */
  readonly lumaPaint: Paint
  /** Paints only where the layer below already has content. */
  readonly srcInPaint: Paint
  readonly textFont: Font

  fontProvider: TypefaceFontProvider | null = null
  fontsLoaded = false
  fontGeneration = 0
  onFontResolutionSettled?: ResolutionCallback

  readonly paths: NodePathCache
  readonly shapeOutlines: ShapeOutlineCache
  readonly outlineContext: OutlineContext
  /** Sources of pattern fills being recorded, so that a pattern never contains itself. */
  readonly patternStack = new Set<string>()
  /** Raised while drawing reads nodes outside the subtree drawn (a pattern's source), so that its picture is not kept. */
  readsOtherNodes = false
  private readonly imageCache = new Map<string, Image>()
  private readonly imageFilterCache = new Map<string, ImageFilter>()
  private readonly maskFilterCache = new Map<number, MaskFilter>()
  private readonly textPictureRecords = new Map<string, { data: Uint8Array; generation: number }>()
  private destroyed = false

  readonly tiledScene = new TiledScene()
  readonly retainedBacking = new RetainedBacking()
  readonly scenePicture = new ScenePicture()
  readonly sceneFrame = new SceneFrameImage()
  readonly pageSteps = new PageSteps()
  readonly subtreePictures = new SubtreePictureCache()
  readonly textParagraphs = new TextParagraphCache()
  /** Flashes and agents' marks around nodes, drawn with the overlays. */
  readonly marks = new ActivityMarkSet()
  /** The page's sections, top-level components and guide owners, and the scene version they were read at. */
  readonly labels = new LabelCache()
  labelSceneVersion = -1
  readonly labelParagraphs = new LabelParagraphCache()
  /** What the text editor shows of the edited text, given with each frame. */
  textEditView: TextEditView | null = null
  readonly profiler: FrameProfiler
  /** What the last scene picture or backing was made from. */
  sceneMadeFrom: SceneVersions | null = null

  constructor(ck: CanvasKit, surface: Surface | null, gl: WebGL2RenderingContext | null = null, options: CanvasRendererOptions = {}) {
    this.ck = ck
    this.surface = surface
    this.gl = gl
    this.fontManager = options.fontManager ?? sharedFontManager
    // The backing mends the parts of it that the changes dropping pictures reached.
    this.subtreePictures.onChildChanged = (childId) => this.retainedBacking.childChanged(childId)
    const paint = (style: 'fill' | 'stroke') => {
      const p = new ck.Paint()
      p.setAntiAlias(true)
      p.setStyle(style === 'fill' ? ck.PaintStyle.Fill : ck.PaintStyle.Stroke)
      return p
    }
    this.fillPaint = paint('fill')
    this.strokePaint = paint('stroke')
    this.strokeState = new StrokeState(this.strokePaint)
    this.opacityPaint = paint('fill')
    this.effectLayerPaint = paint('fill')
    this.auxFill = paint('fill')
    this.auxStroke = paint('stroke')
    this.maskPaint = paint('fill')
    this.maskPaint.setBlendMode(ck.BlendMode.DstIn)
    this.lumaPaint = paint('fill')
    const luma = ck.ColorFilter.MakeLuma()
    this.lumaPaint.setColorFilter(luma)
    luma.delete()
    this.srcInPaint = paint('fill')
    this.srcInPaint.setBlendMode(ck.BlendMode.SrcIn)
    this.textFont = new ck.Font(null, DEFAULT_FONT_SIZE)
    this.paths = new NodePathCache(ck)
    this.shapeOutlines = new ShapeOutlineCache(ck, this.paths)
    this.outlineContext = { ck, paths: this.paths }
    this.profiler = new FrameProfiler(gl)
  }

  /** The CanvasKit module under the name text shaping asks for. */
  get canvasKit(): CanvasKit {
    return this.ck
  }

  get isDestroyed(): boolean {
    return this.destroyed
  }

  /**
   * Attaches a typeface provider to the font manager and loads the built-in face; `onSettled` runs whenever a
   * font that some node waited for settles, so that the caller draws again.
   */
  async loadFonts(onSettled: () => void = () => {}): Promise<void> {
    const ck = this.ck
    if (this.fontProvider) this.fontManager.detachProvider(this.fontProvider)
    this.fontProvider?.delete()
    const provider = ck.TypefaceFontProvider.Make()
    this.fontProvider = provider
    this.fontManager.attachProvider(ck, provider)
    this.onFontResolutionSettled = (_snapshot, nodeIds) => {
      if (this.destroyed) return
      for (const id of nodeIds) this.invalidateNodePicture(id)
      onSettled()
    }
    const bytes = await this.fontManager.loadFont(DEFAULT_FONT_FAMILY, DEFAULT_FONT_STYLE)
    if (this.destroyed) return
    const typeface = bytes ? ck.Typeface.MakeTypefaceFromData(bytes) : null
    if (typeface) this.textFont.setTypeface(typeface)
    typeface?.delete()
    this.fontsLoaded = true
    this.syncFontGeneration()
    this.invalidateAllPictures()
  }

  syncFontGeneration(): void {
    this.fontGeneration = this.fontManager.generation
  }

  // Text.
  readonly measureTextNode: TextMeasurer = (node, maxWidth) => measureTextNode(this, node, maxWidth)

  /** A laid-out paragraph of a text node's fields; the caller deletes it. */
  buildParagraph(node: SceneNode): Paragraph {
    return buildParagraph(this, node)
  }

  /** A stored text picture may stand in for the text while it is the data first seen and the fonts have not changed. */
  isTextPictureCurrent(node: SceneNode): boolean {
    if (!node.textPicture) return false
    const record = this.textPictureRecords.get(node.id)
    if (!record) {
      this.textPictureRecords.set(node.id, { data: node.textPicture, generation: this.fontGeneration })
      return true
    }
    return record.data === node.textPicture && record.generation === this.fontGeneration
  }

  // Resources.
  /** The decoded image of a hash from the graph's image table; null when it is missing or cannot be decoded. */
  image(hash: string, graph: SceneGraph | undefined): Image | null {
    const cached = this.imageCache.get(hash)
    if (cached) return cached
    const bytes = graph?.images.get(hash)
    if (!bytes || isKnownUndecodable(bytes)) return null
    const decoded = this.ck.MakeImageFromEncoded(bytes)
    if (!decoded) {
      markUndecodable(bytes)
      return null
    }
    const image = decoded.makeCopyWithDefaultMipmaps()
    decoded.delete()
    this.imageCache.set(hash, image)
    return image
  }

  /** The node's own shape path; the caller deletes it. */
  shapePath(node: SceneNode, spread = 0) {
    return makeNodeShapePath(this.ck, this.paths, node, spread)
  }

  /** Calls `use` with the node's own shape path as `shapePath` makes it, kept between frames where it can be. */
  useShapePath(node: SceneNode, use: (path: Path) => void): void {
    this.shapeOutlines.use(node, use)
  }

  private cachedFilter(key: string, make: () => ImageFilter): ImageFilter {
    let filter = this.imageFilterCache.get(key)
    if (!filter) {
      filter = make()
      this.imageFilterCache.set(key, filter)
    }
    return filter
  }

  getCachedDropShadow(dx: number, dy: number, sigma: number, color: Color): ImageFilter {
    const key = `ds:${dx},${dy},${sigma},${color.r},${color.g},${color.b},${color.a}`
    return this.cachedFilter(key, () => this.ck.ImageFilter.MakeDropShadowOnly(dx, dy, sigma, sigma, this.ck.Color4f(color.r, color.g, color.b, color.a), null))
  }

  getCachedBlur(sigma: number): ImageFilter {
    return this.cachedFilter(`blur:${sigma}`, () => this.ck.ImageFilter.MakeBlur(sigma, sigma, this.ck.TileMode.Clamp, null))
  }

  getCachedDecalBlur(sigma: number): ImageFilter {
    return this.cachedFilter(`dblur:${sigma}`, () => this.ck.ImageFilter.MakeBlur(sigma, sigma, this.ck.TileMode.Decal, null))
  }

  getCachedMaskBlur(sigma: number): MaskFilter {
    let filter = this.maskFilterCache.get(sigma)
    if (!filter) {
      filter = this.ck.MaskFilter.MakeBlur(this.ck.BlurStyle.Normal, sigma, true)
      this.maskFilterCache.set(sigma, filter)
    }
    return filter
  }

  // Invalidation.
  invalidateAllPictures(): void {
    this.textPictureRecords.clear()
    this.textParagraphs.clear()
    this.invalidateScenePicture()
    this.subtreePictures.clear()
    this.tiledScene.invalidateStructure()
  }

  /** Drops the page's picture, its backing and any backing build. */
  invalidateScenePicture(): void {
    this.scenePicture.invalidate()
    this.sceneFrame.invalidate()
    this.retainedBacking.invalidate()
    this.sceneMadeFrom = null
  }

  invalidateNodePicture(nodeId: string): void {
    this.textPictureRecords.delete(nodeId)
    this.textParagraphs.delete(nodeId)
    this.subtreePictures.nodeChanged(nodeId)
    // A node's picture may change without a new scene version (its font arrived).
    this.sceneFrame.invalidate()
  }

  nodePreviewed(nodeId: string): void {
    this.subtreePictures.nodeChanged(nodeId)
  }

  invalidateVectorPath(nodeId: string): void {
    this.paths.invalidate(nodeId)
  }

  // Frames.
  /** Draws every child of the page, nothing culled. */
  renderSceneToCanvas(canvas: Canvas, graph: SceneGraph, pageId: string): void {
    runSteps(this.renderSceneSteps(canvas, graph, pageId))
  }

  /** `renderSceneToCanvas` a child at a time: between two children the page may take its turn, and edit. */
  *renderSceneSteps(canvas: Canvas, graph: SceneGraph, pageId: string): Generator<void, void, void> {
    for (const id of [...(graph.getNode(pageId)?.childIds ?? [])]) {
      if (this.destroyed) return
      this.renderSceneNode(canvas, graph, id)
      yield
      graph.clearAbsPosCache()
    }
  }

  /** Draws one node and its subtree in its parent's space, nothing culled. */
  renderSceneNode(canvas: Canvas, graph: SceneGraph, nodeId: string, overlay: SceneOverlayState = EMPTY_OVERLAY): void {
    const previous = this.worldViewport
    this.worldViewport = { x: -UNBOUNDED, y: -UNBOUNDED, w: 2 * UNBOUNDED, h: 2 * UNBOUNDED }
    try {
      renderNode(this, canvas, graph, nodeId, overlay)
    } finally {
      this.worldViewport = previous
    }
  }

  /** One frame of this layer onto the surface; the editor's marks are drawn over it when its view state is given. */
  render(graph: SceneGraph, _selectedIds: ReadonlySet<string> = new Set(), overlay: SceneOverlayState = EMPTY_OVERLAY, sceneVersion = -1, layer: RenderLayer = 'full', marks: OverlayState | null = null): void {
    const surface = this.surface
    if (this.destroyed || !surface) return
    traceMark('render:start', { layer, sceneVersion })
    this.profiler.beginFrame()
    const ck = this.ck
    this.syncFontGeneration()
    this.nodeCount = 0
    this.culledCount = 0
    graph.clearAbsPosCache()
    const canvas = surface.getCanvas()
    const color = this.pageColor
    canvas.clear(layer === 'overlays' ? ck.TRANSPARENT : ck.Color4f(color.r, color.g, color.b, 1))
    const zoom = this.zoom > 0 ? this.zoom : 1
    this.worldViewport = { x: -this.panX / zoom, y: -this.panY / zoom, w: this.viewportWidth / zoom, h: this.viewportHeight / zoom }
    if (layer !== 'overlays' && this.pageId) {
      this.profiler.beginPhase('render:scene')
      const pageId = this.pageId
      const saved = canvas.save()
      canvas.scale(this.dpr, this.dpr)
      const versions: SceneVersions = { pageId, sceneVersion, positionPreviewVersion: graph.positionPreviewVersion, fontGeneration: this.fontGeneration }
      // A frame without a scene version cannot tell a kept picture from a stale one, so it draws directly.
      const volatile = sceneVersion < 0 || isVolatile(overlay) || isPositionPreviewFrame(this.sceneMadeFrom, versions)
      let pictureDrawn = false
      const inPageSpace = <T>(into: Canvas, draw: () => T): T => {
        const inner = into.save()
        into.translate(this.panX, this.panY)
        into.scale(zoom, zoom)
        try {
          return draw()
        } finally {
          into.restoreToCount(inner)
        }
      }
      const drawPage = (into: Canvas = canvas) => inPageSpace(into, () => {
        if (volatile) {
          // Straight to the surface: plain leaves may be drawn moved in their parents' spaces.
          const space = exactSpace(into.getTotalMatrix())
          if (sceneVersion >= 0) drawChildrenAroundOverlay(this, into, graph, overlay, versions, space)
          else for (const id of graph.getNode(pageId)?.childIds ?? []) renderNode(this, into, graph, id, overlay, 0, 0, false, space)
        } else {
          this.scenePicture.draw(this, into, graph, versions, this.pageSteps)
          pictureDrawn = true
        }
      })
      const navigating = NAVIGATING.has(this.navigationPhase)
      const backing = this.retainedBacking
      if (layer === 'scene') backing.trackViewport(this)
      const drawScene = () => {
        if (!backing.drawFrame(this, canvas, graph, versions, navigating, this.pageSteps.isLarge(graph, pageId))) drawPage()
      }
      if (layer !== 'scene' || volatile) {
        // While the view moves every frame is another: keeping each would only cost a copy.
        const frame = layer === 'full' && !volatile && !navigating ? { versions, panX: this.panX, panY: this.panY, zoom, dpr: this.dpr, width: this.viewportWidth, height: this.viewportHeight, color } : null
        const drawSteps: SceneSteps = (into, from) => {
          // A page whose picture stands, or a small one, is drawn whole.
          if (from === 0 && (this.scenePicture.holds(versions) || !this.pageSteps.isLarge(graph, pageId))) {
            drawPage(into)
            return null
          }
          this.sceneMadeFrom = versions
          return inPageSpace(into, () => this.pageSteps.drawFrom(this, into, graph, versions, from))
        }
        if (!frame) this.sceneFrame.stopBuilding()
        const kept = frame && (this.sceneFrame.draw(ck, canvas, frame) || this.sceneFrame.drawAndKeep(ck, surface, canvas, frame, drawSteps))
        // A gesture's frame of the scene layer draws what the gesture reaches over the backing.
        const around = !kept && layer === 'scene' && sceneVersion >= 0 && backing.drawAround(this, canvas, graph, overlay, versions)
        if (!kept && !around) drawPage()
      } else if (this.tiledSceneEnabled) {
        const result = this.tiledScene.renderFrame(this, canvas, graph, sceneVersion, this.navigationGeneration, navigating, drawScene)
        this.tiledScenePending = result.pending
        this.tiledSceneCovered = result.covered
      } else drawScene()
      this.scenePending = this.sceneFrame.building || (pictureDrawn && this.scenePicture.missing > 0)
      canvas.restoreToCount(saved)
      this.profiler.endPhase('render:scene')
    }
    this.profiler.setNodeCounts(this.nodeCount, this.culledCount)
    if (layer !== 'scene' && marks) {
      const saved = canvas.save()
      canvas.scale(this.dpr, this.dpr)
      this.labelSceneVersion = sceneVersion
      drawOverlays(this, canvas, graph, marks, performance.now(), this.textEditView)
      drawHud(this, canvas, this.profiler, this.showRulers)
      canvas.restoreToCount(saved)
    }
    this.profiler.beginPhase('render:flush')
    surface.flush()
    this.profiler.endPhase('render:flush')
    this.profiler.endFrame()
    traceMark('render:end', { layer, sceneVersion })
  }

  /** One frame from the editor's view state, read once: screen transform, page and the state that changes the scene. */
  renderFromEditorState(state: EditorState, graph: SceneGraph, textEditor: TextEditView | null, width: number, height: number, showRulers = true, layer: RenderLayer = 'full'): void {
    const ratio = typeof window !== 'undefined' ? window.devicePixelRatio : 1
    this.dpr = ratio > 0 ? ratio : 1
    this.panX = state.panX
    this.panY = state.panY
    this.zoom = state.zoom
    this.viewportWidth = width
    this.viewportHeight = height
    this.showRulers = showRulers
    this.pageColor = state.pageColor
    this.pageId = state.currentPageId
    this.navigationPhase = state.navigation.phase
    this.navigationGeneration = state.navigation.generation
    this.textEditView = textEditor
    const overlay: SceneOverlayState = {
      rotationPreview: state.rotationPreview,
      editingTextId: state.editingTextId,
      dropTargetId: state.dropTargetId,
      // A vector the pen resumed is drawn by the pen's path until the pen commits into it.
      nodeEditState: state.nodeEditState ?? resumedPenSource(state.penState),
    }
    this.render(graph, state.selectedIds, overlay, state.sceneVersion, layer, state)
  }

  replaceSurface(surface: Surface): void {
    this.tiledScene.destroy()
    this.invalidateScenePicture()
    this.sceneFrame.dispose()
    this.retainedBacking.reset()
    if (this.surface !== surface) this.surface?.delete()
    this.surface = surface
  }

  /** Frees every CanvasKit object the renderer owns; later calls do nothing. */
  destroy(): void {
    if (this.destroyed) return
    this.destroyed = true
    this.profiler.destroy()
    for (const paint of [this.fillPaint, this.strokePaint, this.opacityPaint, this.effectLayerPaint, this.auxFill, this.auxStroke, this.maskPaint, this.lumaPaint, this.srcInPaint]) paint.delete()
    this.textFont.delete()
    this.labelParagraphs.clear()
    this.shapeOutlines.clear()
    this.paths.clear()
    for (const image of this.imageCache.values()) image.delete()
    for (const filter of this.imageFilterCache.values()) filter.delete()
    for (const filter of this.maskFilterCache.values()) filter.delete()
    this.imageCache.clear()
    this.imageFilterCache.clear()
    this.maskFilterCache.clear()
    this.textPictureRecords.clear()
    this.textParagraphs.clear()
    this.tiledScene.destroy()
    this.invalidateScenePicture()
    this.sceneFrame.dispose()
    this.subtreePictures.clear()
    if (this.fontProvider) {
      this.fontManager.detachProvider(this.fontProvider)
      this.fontProvider.delete()
      this.fontProvider = null
    }
    this.surface?.delete()
    this.surface = null
  }
}
