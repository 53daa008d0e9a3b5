// One .pen node and its subtree as scene nodes.
import { DEFAULT_INPUT_LIMITS, isRecord } from '../../model/graph/copying/outside-values'
import { sanitizeNodeFields } from '../../model/graph/copying/outside-input'
import { CONTAINER_TYPES } from '../../model/graph/nodes/create-node'
import { emptyDict } from '../../model/graph/nodes/dict'
import type { Dict } from '../../model/graph/nodes/basic-types'
import type { LayoutMode, LayoutSizing, NodeChanges, SceneNode, SceneNodeType } from '../../model/graph/nodes/node-types'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { fitPathToBox } from './pen-path'
import { readCornerRadius, readEffects, readFills, readPadding, readStroke } from './pen-paints'
import type { PenIds } from './pen-ids'
import { readText, TEXT_TYPES } from './pen-text'
import type { PenVariables } from './pen-variables'
import { finiteNumber, text, type PenRecord } from './pen-values'

export interface PenDefinition {
  nodeId: string
  record: PenRecord
}

/** What reading a document shares between its nodes. */
export interface PenReadContext {
  graph: SceneGraph
  variables: PenVariables
  ids: PenIds
  /** Reusable definitions by file id, first occurrence first. */
  reusable: Map<string, PenDefinition>
  /** `ref` nodes in reading order. */
  refs: PenDefinition[]
}

const SCENE_TYPES: ReadonlyMap<unknown, SceneNodeType> = new Map([
  ['rectangle', 'RECTANGLE'],
  ['ellipse', 'ELLIPSE'],
  ['text', 'TEXT'],
  ['icon_font', 'TEXT'],
  ['path', 'VECTOR'],
  ['ref', 'INSTANCE'],
])

function sceneType(record: PenRecord): SceneNodeType {
  if (record.type === 'frame' && record.reusable === true) return 'COMPONENT'
  return SCENE_TYPES.get(record.type) ?? 'FRAME'
}

const LAYOUTS: ReadonlyMap<unknown, LayoutMode> = new Map([
  ['row', 'HORIZONTAL'],
  ['horizontal', 'HORIZONTAL'],
  ['column', 'VERTICAL'],
  ['vertical', 'VERTICAL'],
])
const JUSTIFY = new Map([['center', 'CENTER'], ['end', 'MAX'], ['space-between', 'SPACE_BETWEEN']] as const)
const ALIGN = new Map([['center', 'CENTER'], ['end', 'MAX'], ['stretch', 'STRETCH']] as const)

const layoutOf = (record: PenRecord): LayoutMode => LAYOUTS.get(record.layout) ?? 'NONE'

/** A width or height: given or not, its number when it has one, and how it sizes. */
export interface PenSize {
  given: boolean
  value?: number
  sizing: LayoutSizing
}

export function readSize(value: unknown, variables: PenVariables): PenSize {
  if (value === undefined) return { given: false, sizing: 'FIXED' }
  if (value === 'fill_container') return { given: true, sizing: 'FILL' }
  if (value === 'hug_content') return { given: true, sizing: 'HUG' }
  const number = variables.number(value)
  return number === undefined ? { given: true, sizing: 'FIXED' } : { given: true, value: Math.max(0, number), sizing: 'FIXED' }
}

function sizeValue(size: PenSize, absent: number, unreadable: number): number {
  if (size.value !== undefined) return size.value
  return size.given && size.sizing === 'FIXED' ? unreadable : absent
}

/** How the node sizes its own auto layout; a fill outside an auto-layout parent stays fixed. */
function layoutFields(record: PenRecord, layout: LayoutMode, width: PenSize, height: PenSize, parentLayout: LayoutMode, variables: PenVariables): NodeChanges {
  const sizing = (size: PenSize): LayoutSizing => (!size.given ? 'HUG' : size.sizing === 'FILL' && parentLayout === 'NONE' ? 'FIXED' : size.sizing)
  const [primary, counter] = layout === 'VERTICAL' ? [height, width] : [width, height]
  return {
    layoutMode: layout,
    primaryAxisAlign: JUSTIFY.get(record.justifyContent as never) ?? 'MIN',
    counterAxisAlign: ALIGN.get(record.alignItems as never) ?? 'MIN',
    itemSpacing: variables.number(record.gap) ?? 0,
    primaryAxisSizing: sizing(primary),
    counterAxisSizing: sizing(counter),
  }
}

/** A filling child of an auto-layout parent stretches across it or grows along it. */
function fillChildFields(width: PenSize, height: PenSize, parentLayout: LayoutMode): NodeChanges {
  if (parentLayout !== 'HORIZONTAL' && parentLayout !== 'VERTICAL') return {}
  const along = parentLayout === 'HORIZONTAL' ? width : height
  const across = parentLayout === 'HORIZONTAL' ? height : width
  return {
    ...(across.sizing === 'FILL' ? { layoutAlignSelf: 'STRETCH' as const } : {}),
    ...(along.sizing === 'FILL' ? { layoutGrow: 1 } : {}),
  }
}

function defaultName(record: PenRecord): string {
  if (record.type === 'icon_font') return text(record.iconFontName) ?? 'Icon'
  return String(record.type ?? 'frame')
}

function baseFields(record: PenRecord): NodeChanges {
  return {
    name: text(record.name) ?? defaultName(record),
    x: finiteNumber(record.x) ?? 0,
    y: finiteNumber(record.y) ?? 0,
    visible: record.enabled !== false,
    opacity: finiteNumber(record.opacity) ?? 1,
    rotation: finiteNumber(record.rotation) ?? 0,
    flipX: record.flipX === true,
    flipY: record.flipY === true,
    clipsContent: record.clip === true,
  }
}

function readFields(ctx: PenReadContext, record: PenRecord, type: SceneNodeType, parent: SceneNode): NodeChanges {
  const { variables } = ctx
  const isText = TEXT_TYPES.has(record.type)
  const width = readSize(record.width, variables)
  const height = readSize(record.height, variables)
  const layout = layoutOf(record)
  const bindings: Dict<string> = emptyDict()
  const fields: NodeChanges = {
    ...baseFields(record),
    width: isText ? sizeValue(width, 10_000, 20) : sizeValue(width, 100, 100),
    height: isText ? sizeValue(height, 20, 20) : sizeValue(height, 100, 100),
    ...(layout !== 'NONE' ? layoutFields(record, layout, width, height, parent.layoutMode, variables) : {}),
    ...fillChildFields(width, height, parent.layoutMode),
  }
  if (record.fill !== undefined) fields.fills = readFills(record.fill, variables, bindings)
  Object.assign(fields, readStroke(record.stroke, variables, bindings))
  if (record.effect !== undefined) fields.effects = readEffects(record.effect, variables)
  Object.assign(fields, readCornerRadius(record.cornerRadius, variables), readPadding(record.padding, variables))
  if (isText) Object.assign(fields, readText(record, variables, bindings, { parentHasLayout: parent.layoutMode !== 'NONE', widthGiven: width.given }))
  if (type === 'VECTOR' && typeof record.geometry === 'string') fields.vectorNetwork = fitPathToBox(record.geometry, fields.width as number, fields.height as number)
  fields.boundVariables = bindings
  return fields
}

/**
 * Reads the node under the parent with its subtree, within the input limits; `prompt` nodes are
 * left out with theirs. Answers the new node's id.
 */
export function readPenNode(ctx: PenReadContext, record: unknown, parentId: string, depth = 0): string | undefined {
  const parent = ctx.graph.getNode(parentId)
  if (!isRecord(record) || record.type === 'prompt' || !parent) return undefined
  if (depth >= DEFAULT_INPUT_LIMITS.maxTreeDepth || ctx.graph.nodes.size >= DEFAULT_INPUT_LIMITS.maxNodes) return undefined
  const modeId = record.theme === undefined ? undefined : ctx.variables.themeMode(record.theme)
  return ctx.variables.withMode(modeId, () => {
    const type = sceneType(record)
    const fields = readFields(ctx, record, type, parent)
    if (modeId !== undefined) fields.variableModes = Object.assign(emptyDict<string>(), { [ctx.variables.collection.id]: modeId })
    const clean = sanitizeNodeFields(fields)
    const keptId = ctx.ids.keepable(record.id)
    const node = keptId ? ctx.graph.createNodeWithId(keptId, type, parentId, clean) : ctx.graph.createNode(type, parentId, clean)
    ctx.ids.record(record.id, node.id)
    const definition = { nodeId: node.id, record }
    if (record.reusable === true && typeof record.id === 'string' && !ctx.reusable.has(record.id)) ctx.reusable.set(record.id, definition)
    if (record.type === 'ref') ctx.refs.push(definition)
    if (CONTAINER_TYPES.has(type) && Array.isArray(record.children)) {
      for (const child of record.children) readPenNode(ctx, child, node.id, depth + 1)
    }
    return node.id
  })
}
