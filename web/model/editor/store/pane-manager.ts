import { copyViewFields, emptyGuideInteraction, type EditorState, type ViewFields } from '../editor-state'
import { paneIdsOf, removeLeaf, replaceLeaf, withSplitSizes, type SplitDirection, type SplitTree } from './split-tree'

export interface PaneState extends ViewFields {
  id: string
  /** Screen pixels; 0 until the pane's canvas reports its size. */
  viewportWidth: number
  viewportHeight: number
}

export const MAX_VISIBLE_PANES = 4

/**
 * Split views of one document. The store state always holds the active pane's view; each inactive
 * pane keeps its own in its `PaneState`, refreshed from the state only when it stops being active or
 * is split.
 */
export class PaneManager {
  readonly panes = new Map<string, PaneState>()
  readonly maxVisiblePanes = MAX_VISIBLE_PANES
  activePaneId: string
  splitTree: SplitTree
  private paneCounter = 0
  private splitCounter = 0

  constructor(private readonly state: EditorState) {
    const first = this.newPane(copyViewFields(state), 0, 0)
    this.activePaneId = first.id
    this.splitTree = { type: 'pane', paneId: first.id }
  }

  get visiblePaneCount(): number {
    return paneIdsOf(this.splitTree).length
  }

  /** What a pane's canvas draws: the state itself for the active pane, else the state with the pane's view over it. */
  getPaneRenderState(paneId: string): EditorState {
    const pane = this.panes.get(paneId)
    if (!pane || paneId === this.activePaneId) return this.state
    return { ...this.state, ...copyViewFields(pane) }
  }

  setActivePane(paneId: string): boolean {
    if (paneId === this.activePaneId) return true
    const target = this.panes.get(paneId)
    if (!target || !paneIdsOf(this.splitTree).includes(paneId)) return false
    this.saveActiveView()
    this.show(target)
    return true
  }

  /** The new pane, on the same page with the same view but nothing selected or in progress; nothing when refused. */
  splitPane(paneId: string, direction: SplitDirection): PaneState | undefined {
    const source = this.panes.get(paneId)
    if (!source || this.visiblePaneCount >= this.maxVisiblePanes) return undefined
    if (paneId === this.activePaneId) this.saveActiveView()
    const view = copyViewFields(source)
    Object.assign(view, {
      selectedIds: new Set<string>(),
      hoveredNodeId: null,
      editingTextId: null,
      marquee: null,
      rotationPreview: null,
      dropTargetId: null,
      layoutInsertIndicator: null,
      autoLayoutHover: null,
      penState: null,
      penCursorX: null,
      penCursorY: null,
      nodeEditState: null,
      cursorCanvasX: null,
      cursorCanvasY: null,
      measurementMode: 'off',
      snapGuides: [],
      guides: emptyGuideInteraction(),
    } satisfies Partial<ViewFields>)
    const pane = this.newPane(view, source.viewportWidth, source.viewportHeight)
    this.splitTree = replaceLeaf(this.splitTree, paneId, {
      type: 'split',
      id: `split-${++this.splitCounter}`,
      direction,
      children: [{ type: 'pane', paneId }, { type: 'pane', paneId: pane.id }],
      sizes: [50, 50],
    })
    this.setActivePane(pane.id)
    return pane
  }

  closePane(paneId: string): boolean {
    if (this.visiblePaneCount <= 1 || !this.panes.has(paneId)) return false
    const tree = removeLeaf(this.splitTree, paneId)
    if (!tree) return false
    this.splitTree = tree
    this.panes.delete(paneId)
    if (paneId === this.activePaneId) {
      const next = this.panes.get(paneIdsOf(tree)[0] as string)
      if (next) this.show(next)
    }
    return true
  }

  resizePane(paneId: string, width: number, height: number): void {
    const pane = this.panes.get(paneId)
    if (!pane) return
    pane.viewportWidth = width
    pane.viewportHeight = height
  }

  setSplitSizes(splitId: string, sizes: readonly number[]): void {
    const tree = withSplitSizes(this.splitTree, splitId, sizes)
    if (tree) this.splitTree = tree
  }

  private newPane(view: ViewFields, width: number, height: number): PaneState {
    const pane: PaneState = { ...view, id: `pane-${++this.paneCounter}`, viewportWidth: width, viewportHeight: height }
    this.panes.set(pane.id, pane)
    return pane
  }

  private saveActiveView(): void {
    const active = this.panes.get(this.activePaneId)
    if (active) Object.assign(active, copyViewFields(this.state))
  }

  private show(pane: PaneState): void {
    Object.assign(this.state, copyViewFields(pane))
    this.activePaneId = pane.id
    this.state.renderVersion += 1
  }
}
