import type { Dict } from '../../../model/graph/nodes/basic-types'
import { emptyDict } from '../../../model/graph/nodes/dict'
import type { ExportSetting, LibrarySource, RulerGuide } from '../../../model/graph/nodes/node-types'
import { guidText, list, num, rec, text, type Rec } from './kiwi-values'
import { ownPluginJSON } from './own-plugin-data'

/** Scene fields that can be bound to variables, and the file's name for each. */
export const VARIABLE_FIELDS: Record<string, string> = {
  cornerRadius: 'CORNER_RADIUS',
  topLeftRadius: 'RECTANGLE_TOP_LEFT_CORNER_RADIUS',
  topRightRadius: 'RECTANGLE_TOP_RIGHT_CORNER_RADIUS',
  bottomLeftRadius: 'RECTANGLE_BOTTOM_LEFT_CORNER_RADIUS',
  bottomRightRadius: 'RECTANGLE_BOTTOM_RIGHT_CORNER_RADIUS',
  strokeWeight: 'STROKE_WEIGHT',
  borderTopWeight: 'BORDER_TOP_WEIGHT',
  borderBottomWeight: 'BORDER_BOTTOM_WEIGHT',
  borderLeftWeight: 'BORDER_LEFT_WEIGHT',
  borderRightWeight: 'BORDER_RIGHT_WEIGHT',
  itemSpacing: 'STACK_SPACING',
  paddingLeft: 'STACK_PADDING_LEFT',
  paddingTop: 'STACK_PADDING_TOP',
  paddingRight: 'STACK_PADDING_RIGHT',
  paddingBottom: 'STACK_PADDING_BOTTOM',
  counterAxisSpacing: 'STACK_COUNTER_SPACING',
  gridRowGap: 'GRID_ROW_GAP',
  gridColumnGap: 'GRID_COLUMN_GAP',
  visible: 'VISIBLE',
  opacity: 'OPACITY',
  width: 'WIDTH',
  height: 'HEIGHT',
  minWidth: 'MIN_WIDTH',
  maxWidth: 'MAX_WIDTH',
  minHeight: 'MIN_HEIGHT',
  maxHeight: 'MAX_HEIGHT',
  x: 'X_POSITION',
  y: 'Y_POSITION',
  rotation: 'ROTATION',
  fontSize: 'FONT_SIZE',
  letterSpacing: 'LETTER_SPACING',
  lineHeight: 'LINE_HEIGHT',
  fontFamily: 'FONT_FAMILY',
}

const SCENE_FIELD_BY_FILE_FIELD = new Map(Object.entries(VARIABLE_FIELDS).map(([scene, file]) => [file, scene]))

/** Consumption-map entries as (scene field, variable GUID text). */
export function consumedVariables(change: Rec): [field: string, variable: string][] {
  const out: [string, string][] = []
  for (const entry of list(rec(change.variableConsumptionMap)?.entries)) {
    const e = rec(entry)
    const field = SCENE_FIELD_BY_FILE_FIELD.get(String(e?.variableField))
    const variable = guidText(rec(rec(rec(e?.variableData)?.value)?.alias)?.guid)
    if (field && variable) out.push([field, variable])
  }
  return out
}

function paintVariable(paint: unknown): string | null {
  const p = rec(paint)
  return guidText(rec(p?.colorVariableBinding)?.variableID) ?? guidText(rec(rec(rec(p?.colorVar)?.value)?.alias)?.guid)
}

/** The node's variable bindings, in a new map. */
export function boundVariablesOf(change: Rec): Dict<string> {
  const out = emptyDict<string>()
  const own = rec(ownPluginJSON(change, 'boundVariables'))
  if (own) for (const [key, value] of Object.entries(own)) if (typeof value === 'string') out[key] = value
  for (const [field, variable] of consumedVariables(change)) out[field] = variable
  paintVariables(change.fillPaints, 'fills', out)
  paintVariables(change.strokePaints, 'strokes', out)
  return out
}

function paintVariables(paints: unknown, field: string, out: Dict<string>) {
  if (!Array.isArray(paints)) return
  for (let i = 0; i < paints.length; i++) {
    const variable = paintVariable(paints[i])
    if (variable) out[`${field}/${i}/color`] = variable
  }
}

/** The node's variable modes by collection, in a new map. */
export function variableModesOf(change: Rec): Dict<string> {
  const out = emptyDict<string>()
  for (const entry of list(rec(change.variableModeBySetMap)?.entries)) {
    const e = rec(entry)
    const set = guidText(rec(e?.variableSetID)?.guid)
    const mode = guidText(e?.variableModeID)
    if (set && mode) out[set] = mode
  }
  return out
}

const EXPORT_FORMATS = ['png', 'jpg', 'webp', 'svg', 'pdf'] as const
const KIWI_EXPORT_FORMATS: Record<string, ExportSetting['format']> = {
  PNG: 'png', JPEG: 'jpg', SVG: 'svg', PDF: 'pdf', 0: 'png', 1: 'jpg', 2: 'svg', 3: 'pdf',
}
const clampScale = (scale: number) => Math.min(1024, Math.max(0.01, scale))

export function exportSettingsOf(change: Rec): ExportSetting[] {
  const own = ownPluginJSON(change, 'exportSettings')
  if (
    Array.isArray(own) &&
    own.every((entry) => {
      const e = rec(entry)
      return !!e && num(e.scale, null) !== null && EXPORT_FORMATS.includes(e.format as never)
    })
  ) {
    return own.map((entry) => ({ scale: clampScale(entry.scale), format: entry.format }))
  }
  const out: ExportSetting[] = []
  for (const entry of list(change.exportSettings)) {
    const e = rec(entry)
    const key = String(e?.imageType)
    if (!e || !Object.hasOwn(KIWI_EXPORT_FORMATS, key)) continue
    const constraint = rec(e.constraint)
    const value = num(constraint?.value, null)
    const byScale = constraint?.type === 'CONTENT_SCALE' || constraint?.type === 0
    out.push({ format: KIWI_EXPORT_FORMATS[key]!, scale: byScale && value !== null ? clampScale(value) : 1 })
  }
  return out
}

export function guidesOf(value: unknown): RulerGuide[] {
  if (!Array.isArray(value)) return []
  const out: RulerGuide[] = []
  value.forEach((entry, index) => {
    const guide = rec(entry)
    const position = num(guide?.offset, null)
    if (!guide || position === null || (guide.axis !== 'X' && guide.axis !== 'Y')) return
    const id = guidText(guide.guid)
    out.push({
      id: id ? `fig-guide:${id}` : `guide:${index}`,
      axis: guide.axis === 'X' ? 'x' : 'y',
      position,
      ...(id ? { figGuid: guide.guid } : {}),
    })
  })
  return out
}

export function librarySourceOf(change: Rec): LibrarySource | null {
  const value = rec(ownPluginJSON(change, 'librarySource'))
  const identity = rec(value?.identity)
  const libraryId = text(identity?.libraryId)
  const assetKey = text(identity?.assetKey)
  const revisionId = text(identity?.revisionId)
  if (!value || libraryId === null || assetKey === null || revisionId === null) return null
  return {
    identity: { libraryId, assetKey, revisionId },
    sourceNodeId: text(value.sourceNodeId),
    readOnly: value.readOnly === true,
  }
}
