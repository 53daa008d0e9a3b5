// The transient marks drawn over the scene. Setters called on every pointer move compare first, so an
// unchanged value costs no repaint; those of dragged feedback always repaint.
import { toRaw } from 'vue'
import type { Rect } from '../../graph/nodes/basic-types'
import type { EditorContext } from '../editor-context'
import type { AutoLayoutHover, GuideInteraction, GuideRef, LayoutInsertIndicator, MeasurementMode, OverlayRecord } from '../editor-state'

type OverlayContext = Pick<EditorContext, 'state' | 'requestRepaint' | 'setSelectedIds'>

const sameGuide = (a: GuideRef | null, b: GuideRef | null) => a?.ownerId === b?.ownerId && a?.guideId === b?.guideId
const sameHover = (a: AutoLayoutHover | null, b: AutoLayoutHover | null) =>
  a?.nodeId === b?.nodeId && a?.kind === b?.kind && a?.index === b?.index && a?.side === b?.side

export function createOverlaySetters(ctx: OverlayContext) {
  const { state } = ctx
  const store = (write: () => void) => {
    write()
    ctx.requestRepaint()
  }
  const storeIfChanged = (changed: boolean, write: () => void) => {
    if (changed) store(write)
  }

  return {
    setMarquee: (rect: Rect | null) => store(() => void (state.marquee = rect)),
    setSnapGuides: (guides: OverlayRecord[]) => store(() => void (state.snapGuides = guides)),
    setGuidePreview: (preview: GuideInteraction['preview']) => store(() => void (state.guides.preview = preview)),
    setHoveredGuide: (guide: GuideRef | null) =>
      storeIfChanged(!sameGuide(guide, state.guides.hovered), () => void (state.guides.hovered = guide)),
    setGuideRedline: (redline: GuideInteraction['redline']) => store(() => void (state.guides.redline = redline)),
    /** Selecting a guide ends the node selection. */
    setSelectedGuide: (guide: GuideRef | null) =>
      store(() => {
        state.guides.selected = guide
        if (guide) ctx.setSelectedIds(new Set())
      }),
    setRotationPreview: (preview: { nodeId: string; angle: number } | null) => store(() => void (state.rotationPreview = preview)),
    setHoveredNode: (id: string | null) => storeIfChanged(id !== state.hoveredNodeId, () => void (state.hoveredNodeId = id)),
    setMeasurementMode: (mode: MeasurementMode) => storeIfChanged(mode !== state.measurementMode, () => void (state.measurementMode = mode)),
    setDropTarget: (id: string | null) => storeIfChanged(id !== state.dropTargetId, () => void (state.dropTargetId = id)),
    setLayoutInsertIndicator: (indicator: LayoutInsertIndicator | null) =>
      // The stored record comes back wrapped by the store's reactivity; identity is that of the record itself.
      storeIfChanged(toRaw(indicator) !== toRaw(state.layoutInsertIndicator), () => void (state.layoutInsertIndicator = indicator)),
    setAutoLayoutHover: (hover: AutoLayoutHover | null) =>
      storeIfChanged(!sameHover(hover, state.autoLayoutHover), () => void (state.autoLayoutHover = hover)),
  }
}

export type OverlaySetters = ReturnType<typeof createOverlaySetters>
