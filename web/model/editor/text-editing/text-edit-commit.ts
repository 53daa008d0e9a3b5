// Starting and ending a text edit: typing writes the node without history, the end records one "Edit text".
import { isEqual } from 'es-toolkit'
import { assertLibraryEditable } from '../../graph/components/library-guard'
import type { InstanceOverrides } from '../../graph/components/component-types'
import { cloneInstanceOverrides, setOverride } from '../../graph/components/instance-overrides'
import { cloneStyleRuns } from '../../graph/copying/clone-values'
import { deepCopy } from '../../graph/copying/deep-copy'
import type { NodeChanges, SceneNode } from '../../graph/nodes/node-types'
import type { StyleRun } from '../../graph/nodes/text-types'
import type { SceneGraph } from '../../graph/tree/scene-graph'
import type { EditorContext } from '../editor-context'
import { textPathChanges } from '../node-updates/derive-node-changes'
import type { TextEditSession } from './text-edit-session'

type TextEditContext = Pick<EditorContext, 'graph' | 'undo' | 'state' | 'getRenderer' | 'requestRender' | 'runLayoutForNode'>

type PathText = Pick<SceneNode, 'derivedTextGlyphs' | 'strokeGeometry' | 'textPathData' | 'textPathBox'>

interface Size {
  width: number
  height: number
}

interface StartRecord {
  nodeId: string
  before: { text: string; styleRuns: StyleRun[]; size: Size }
  beforePathText: PathText | null
}

const RUN_STYLE_KEYS = ['fontWeight', 'italic', 'textDecoration', 'fontSize', 'fontFamily', 'letterSpacing', 'lineHeight', 'fills'] as const

function runsDiffer(a: readonly StyleRun[], b: readonly StyleRun[]): boolean {
  if (a.length !== b.length) return true
  return a.some((run, k) => {
    const other = b[k] as StyleRun
    return run.start !== other.start || run.length !== other.length || RUN_STYLE_KEYS.some((key) => !isEqual(run.style[key], other.style[key]))
  })
}

function pathText(node: SceneNode): PathText {
  return deepCopy({ derivedTextGlyphs: node.derivedTextGlyphs, strokeGeometry: node.strokeGeometry, textPathData: node.textPathData, textPathBox: node.textPathBox })
}

function enclosingInstances(graph: SceneGraph, node: SceneNode): { id: string; overrides: InstanceOverrides }[] {
  const found: { id: string; overrides: InstanceOverrides }[] = []
  const seen = new Set<string>()
  for (let at = graph.getNode(node.parentId ?? ''); at && !seen.has(at.id); at = graph.getNode(at.parentId ?? '')) {
    seen.add(at.id)
    if (at.type === 'INSTANCE') found.push({ id: at.id, overrides: cloneInstanceOverrides(at.instanceOverrides) })
  }
  return found
}

export function createTextEditing(ctx: TextEditContext) {
  let editor: TextEditSession | null = null
  let start: StartRecord | null = null

  const finish = () => {
    ctx.state.editingTextId = null
    start = null
  }

  function updateTextEditNode(nodeId: string, changes: NodeChanges): void {
    const node = ctx.graph.getNode(nodeId)
    if (node) ctx.graph.updateNode(nodeId, { ...changes, ...textPathChanges(node, changes) })
  }

  function commitTextEdit(): void {
    if (!editor || !editor.isActive) return finish()
    const edit = editor.state
    if (!edit) {
      editor.stop()
      finish()
      return ctx.requestRender()
    }
    const graph = ctx.graph
    const node = graph.getNode(edit.nodeId)
    const before = start?.nodeId === edit.nodeId ? start.before : { text: '', styleRuns: [], size: { width: 0, height: 0 } }
    const beforePathText = start?.nodeId === edit.nodeId ? start.beforePathText : null
    // Stopping frees the paragraph: its measures are taken first.
    const measured = edit.paragraph && { longest: Math.ceil(edit.paragraph.getLongestLine()), height: Math.ceil(edit.paragraph.getHeight()) }
    editor.stop()
    if (!node) {
      finish()
      return ctx.requestRender()
    }
    const text = edit.text
    const styleRuns = cloneStyleRuns(node.styleRuns)
    const textChanged = text !== before.text
    const size: Partial<Size> = {}
    if (textChanged && measured) {
      const { longest, height } = measured
      if (node.textAutoResize === 'WIDTH_AND_HEIGHT' && longest > 0 && longest !== node.width) size.width = longest
      if ((node.textAutoResize === 'HEIGHT' || node.textAutoResize === 'WIDTH_AND_HEIGHT') && height > 0 && height !== node.height) size.height = height
    }
    const newSize = { width: size.width ?? node.width, height: size.height ?? node.height }
    const sizeChanged = newSize.width !== before.size.width || newSize.height !== before.size.height
    const changed = textChanged || runsDiffer(before.styleRuns, styleRuns) || (Object.keys(size).length > 0 && sizeChanged)
    if (!changed) {
      finish()
      return ctx.requestRender()
    }
    try {
      assertLibraryEditable(graph, node.id)
    } catch (error) {
      graph.updateNode(node.id, { text: before.text, styleRuns: cloneStyleRuns(before.styleRuns), ...before.size, ...(beforePathText ? deepCopy(beforePathText) : {}) })
      finish()
      ctx.requestRender()
      throw error
    }
    const instances = enclosingInstances(graph, node)
    updateTextEditNode(node.id, { text, styleRuns, ...size })
    const onPath = node.textPathData !== null || beforePathText !== null
    const afterPathText = onPath ? pathText(graph.getNode(node.id) ?? node) : null
    if (textChanged) {
      for (const { id } of instances) {
        const instance = graph.getNode(id)
        if (!instance) continue
        const overrides = cloneInstanceOverrides(instance.instanceOverrides)
        setOverride(overrides, id, node.id, 'text', text)
        graph.updateNode(id, { instanceOverrides: overrides })
      }
    }
    const afterInstances = instances.flatMap(({ id }) => {
      const instance = graph.getNode(id)
      return instance ? [{ id, overrides: cloneInstanceOverrides(instance.instanceOverrides) }] : []
    })
    finish()
    const write = (values: NodeChanges, path: PathText | null, overrides: typeof instances) => () => {
      if (!graph.getNode(node.id)) return
      graph.updateNode(node.id, { ...deepCopy(values), ...(path ? deepCopy(path) : {}) })
      for (const entry of overrides) if (graph.getNode(entry.id)) graph.updateNode(entry.id, { instanceOverrides: cloneInstanceOverrides(entry.overrides) })
      ctx.runLayoutForNode(node.id)
    }
    ctx.undo.push({
      label: 'Edit text',
      forward: write({ text, styleRuns, ...newSize }, afterPathText, afterInstances),
      inverse: write({ text: before.text, styleRuns: before.styleRuns, ...before.size }, beforePathText, instances),
    })
    ctx.requestRender()
  }

  return {
    get textEditor(): TextEditSession | null {
      return editor
    },
    /** The canvas hands over its text editor; the core runs without one. */
    setTextEditor(session: TextEditSession | null): void {
      editor = session
    },

    startTextEditing(nodeId: string): void {
      if (ctx.state.editingTextId !== null) commitTextEdit()
      const node = ctx.graph.getNode(nodeId)
      if (!node || !editor) return
      assertLibraryEditable(ctx.graph, nodeId)
      if (node.textPathData !== null && !editor.isFontLoaded(node.fontFamily, node.fontWeight, node.italic)) return
      start = {
        nodeId,
        before: { text: node.text, styleRuns: cloneStyleRuns(node.styleRuns), size: { width: node.width, height: node.height } },
        beforePathText: node.textPathData !== null ? pathText(node) : null,
      }
      ctx.state.editingTextId = nodeId
      editor.setRenderer(ctx.getRenderer())
      editor.start(node)
      ctx.requestRender()
    },

    updateTextEditNode,
    commitTextEdit,
  }
}

export type TextEditing = ReturnType<typeof createTextEditing>
