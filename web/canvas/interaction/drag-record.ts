// The one gesture a canvas runs at a time, by type, and how each is rolled back when it ends without a release.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { abandonResize, type ResizeDrag } from '../resize/resize-gesture'
import type { GuideDrag } from '../guides/use-ruler-guides'
import { cancelMoveDrag, type MoveDrag } from '../move/move-gesture'
import { nodeEditGestureOwner } from '../vector-edit/node-edit-gesture-owner'
import { penGestureOwner } from '../pen/pen-gesture-owner'
import { abandonDrawShape, type DrawDrag } from '../tools/draw-shape'
import type { PanDrag } from '../tools/pan-drag'
import type { TextSelectDrag } from '../tools/use-canvas-clicks'
import type { OwnedDrag } from './gesture-owner'
import type { RotateDrag } from './rotation-gesture'

export interface MarqueeDrag {
  type: 'marquee'
  startX: number
  startY: number
}

export type CanvasDrag = PanDrag | MarqueeDrag | MoveDrag | RotateDrag | TextSelectDrag | ResizeDrag | DrawDrag | GuideDrag | OwnedDrag

type NodeEditDrag = OwnedDrag & { type: 'edit-node' | 'edit-handle' | 'bend-handle' }

export const isNodeEditDrag = (drag: CanvasDrag): drag is NodeEditDrag => drag.type === 'edit-node' || drag.type === 'edit-handle' || drag.type === 'bend-handle'

/** Undoes what the unfinished gesture previewed or created; nothing of it is recorded. */
export function rollBackDrag(drag: CanvasDrag, editor: EditorStore): void {
  if (isNodeEditDrag(drag)) return nodeEditGestureOwner.cancel(editor, drag)
  switch (drag.type) {
    case 'pen-drag': return penGestureOwner.cancel(editor, drag as OwnedDrag)
    case 'move': return cancelMoveDrag(drag, editor)
    case 'rotate': return editor.setRotationPreview(null)
    case 'draw': {
      abandonDrawShape(drag)
      return editor.requestRender()
    }
    case 'resize': return abandonResize(drag, editor)
    case 'marquee': return editor.setMarquee(null)
  }
}
