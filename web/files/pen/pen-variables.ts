// The variables of a .pen document: one collection "Variables" whose modes are the first theme axis,
// and the resolver that answers references in the mode active where a node is read.
import type { Color } from '../../model/graph/nodes/basic-types'
import { parseColor } from '../../model/graph/nodes/color'
import { emptyDict } from '../../model/graph/nodes/dict'
import { setOwn } from '../../model/graph/copying/deep-copy'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import { nextVariableRecordIds } from '../../model/graph/variables/variable-ids'
import type { Variable, VariableCollection, VariableType, VariableValue } from '../../model/graph/variables/variable-types'
import { addCollection, addVariable, defaultVariableValue } from '../../model/graph/variables/variables'
import { entriesOf, isRecord, listOf, numeric, referenceName } from './pen-values'

const PEN_TYPES: ReadonlyMap<unknown, VariableType> = new Map([
  ['color', 'COLOR'],
  ['number', 'FLOAT'],
])

function convert(type: VariableType, value: unknown): VariableValue {
  if (type === 'COLOR') return parseColor(typeof value === 'string' ? value : '')
  if (type === 'FLOAT') return numeric(value) ?? 0
  return value === undefined || value === null ? '' : String(value)
}

/** A resolved reference: the value, and the variable when the reference named a known one. */
export interface Resolved<T> {
  value: T
  variableId?: string
}

export class PenVariables {
  readonly collection: VariableCollection
  private readonly axis: string | undefined
  private readonly byName = new Map<string, Variable>()
  private activeModeId: string

  constructor(
    private readonly graph: SceneGraph,
    document: Record<string, unknown>,
  ) {
    const [axis, names] = [...entriesOf(document.themes)][0] ?? []
    this.axis = axis
    const modeNames = listOf(names).filter((name): name is string => typeof name === 'string')
    const labels = modeNames.length > 0 ? modeNames : ['Default']
    const [collectionId, ...modeIds] = nextVariableRecordIds(graph, labels.length + 1) as [string, ...string[]]
    const modes = labels.map((name, k) => ({ modeId: modeIds[k] as string, name }))
    this.collection = { id: collectionId, name: 'Variables', modes, defaultModeId: modes[0]?.modeId as string, variableIds: [] }
    this.activeModeId = this.collection.defaultModeId
    addCollection(graph, this.collection)
    for (const [name, definition] of entriesOf(document.variables)) this.addVariable(name, definition)
  }

  private modeOfTheme(theme: unknown): string | undefined {
    const [axis, name] = [...entriesOf(theme)][0] ?? []
    if (axis !== this.axis) return undefined
    return this.collection.modes.find((mode) => mode.name === name)?.modeId
  }

  private addVariable(name: string, definition: unknown): void {
    if (!isRecord(definition)) return
    const type = PEN_TYPES.get(definition.type) ?? 'STRING'
    const firstModeId = this.collection.defaultModeId
    const values = new Map<string, VariableValue>()
    for (const entry of listOf(definition.value)) {
      const themed = isRecord(entry) && 'value' in entry
      const modeId = themed && entry.theme !== undefined ? this.modeOfTheme(entry.theme) : firstModeId
      if (modeId !== undefined) values.set(modeId, convert(type, themed ? entry.value : entry))
    }
    const fallback = values.get(firstModeId) ?? defaultVariableValue(type)
    const valuesByMode = emptyDict<VariableValue>()
    for (const mode of this.collection.modes) setOwn(valuesByMode, mode.modeId, values.get(mode.modeId) ?? fallback)
    const [id] = nextVariableRecordIds(this.graph, 1) as [string]
    const variable: Variable = { id, name, type, collectionId: this.collection.id, valuesByMode, description: '', hiddenFromPublishing: false }
    addVariable(this.graph, variable)
    this.byName.set(name, variable)
  }

  /** The mode a node's `theme` names in the first axis, when it exists. */
  themeMode(theme: unknown): string | undefined {
    const [, name] = [...entriesOf(theme)][0] ?? []
    return this.collection.modes.find((mode) => mode.name === name)?.modeId
  }

  /** Runs `read` with the mode active, then restores the mode that was active before. */
  withMode<T>(modeId: string | undefined, read: () => T): T {
    if (modeId === undefined) return read()
    const saved = this.activeModeId
    this.activeModeId = modeId
    try {
      return read()
    } finally {
      this.activeModeId = saved
    }
  }

  /** The variable's value in the mode (the active one by default), else its first value. */
  valueOf(variable: Variable, modeId = this.activeModeId): VariableValue | undefined {
    return variable.valuesByMode[modeId] ?? Object.values(variable.valuesByMode)[0]
  }

  private reference(value: unknown, type: VariableType): Variable | undefined {
    const name = referenceName(value)
    const variable = name === undefined ? undefined : this.byName.get(name)
    return variable?.type === type ? variable : undefined
  }

  color(value: unknown): Resolved<Color> {
    const variable = this.reference(value, 'COLOR')
    if (variable) return { value: { ...(this.valueOf(variable) as Color) }, variableId: variable.id }
    if (referenceName(value) !== undefined || typeof value !== 'string') return { value: parseColor('') }
    return { value: parseColor(value) }
  }

  /** A number, a numeric text or a reference; undefined for anything else. */
  number(value: unknown): number | undefined {
    if (referenceName(value) === undefined) return numeric(value)
    const variable = this.reference(value, 'FLOAT')
    return variable ? (this.valueOf(variable) as number) : 0
  }

  string(value: unknown): Resolved<string> | undefined {
    const variable = this.reference(value, 'STRING')
    if (variable) return { value: String(this.valueOf(variable)), variableId: variable.id }
    if (referenceName(value) !== undefined) return { value: '' }
    return typeof value === 'string' ? { value } : undefined
  }
}
