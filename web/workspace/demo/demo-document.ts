// The built-in sample document of `/demo`, made with ordinary editor operations, so it is an
// ordinary editable document: components and a set, instances in auto layout, variables with
// modes bound to fills, gradients, shadows, blurs, blend modes, masks and text features.
import type { EditorStore } from '../../model/editor/store/editor-store'
import { prepareFontsForNodes } from '../../render/fonts/font-report'
import { buildAppPreview } from './demo-app-preview'
import { DemoBuilder } from './demo-builder'
import { buildLooseCards } from './demo-cards'
import { buildComponentsSection } from './demo-components'
import { buildEffectsSection } from './demo-effects'
import { buildVariables } from './demo-variables'

function bindFill(store: EditorStore, nodeId: string, variableId: string): void {
  store.bindVariable(nodeId, 'fills/0/color', variableId)
}

export function buildDemoDocument(store: EditorStore): void {
  const b = new DemoBuilder(store)
  const layout = () => store.layout.computeAllLayouts(store.graph, store.state.currentPageId)
  const components = buildComponentsSection(b)
  layout()
  const preview = buildAppPreview(b, components)
  buildLooseCards(b)
  buildVariables(store)
  buildEffectsSection(b)
  bindFill(store, preview.sidebar, 'var-bg')
  bindFill(store, preview.header, 'var-bg')
  bindFill(store, preview.dashboard, 'var-bg-secondary')
  bindFill(store, preview.pageTitle, 'var-text-primary')
  bindFill(store, preview.chartTitle, 'var-text-primary')
  layout()
  store.setSelectedIds(new Set())
  // The sample is where a session starts, not an edit of it: nothing to undo.
  store.undo.clear()
  store.requestRender()
  const roots = store.getPages().flatMap((page) => page.childIds)
  prepareFontsForNodes(store.graph, roots)
    .then(() => store.requestRender())
    .catch((error: unknown) => console.warn('[Demo] Loading the fonts of the demo document failed:', error))
}
