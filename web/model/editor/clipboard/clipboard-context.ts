// What duplication, deletion and paste take from the editor.
import type { EditorContext } from '../editor-context'
import type { ClipboardPayloadReader } from '../services/clipboard-payloads'
import type { PageFonts } from '../services/page-fonts'

export type ClipboardContext = Pick<
  EditorContext,
  | 'graph' | 'undo' | 'state' | 'layout' | 'setSelectedIds' | 'runLayoutForNode' | 'layoutNodeIn' | 'requestRender' | 'emitEditorEvent'
  | 'loadFont' | 'resolveFigmaClipboardImages' | 'getViewportSize' | 'getRenderer' | 'reportError'
>

export interface ClipboardServices {
  payloads: ClipboardPayloadReader | null
  pageFonts: PageFonts
}
