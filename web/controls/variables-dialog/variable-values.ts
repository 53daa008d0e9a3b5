// Variable values as the variables dialog shows and reads them, and the names of new variables.
import type { Color } from '../../model/graph/nodes/basic-types'
import { colorToHexDigits } from '../../model/graph/nodes/color'
import { hasKey } from '../../model/graph/nodes/dict'
import type { SceneGraph } from '../../model/graph/tree/scene-graph'
import type { Variable, VariableType, VariableValue } from '../../model/graph/variables/variable-types'
import { parseHexColor } from '../color/parse-hex'

export const NEW_VARIABLE_NAMES: Record<VariableType, string> = { COLOR: 'New color', FLOAT: 'New number', BOOLEAN: 'New boolean', STRING: 'New text' }

const isAlias = (value: VariableValue): value is { aliasId: string } => typeof value === 'object' && value !== null && 'aliasId' in value

export function formatModeValue(graph: SceneGraph, variable: Variable, modeId: string): string {
  if (!hasKey(variable.valuesByMode, modeId)) return ''
  const value = variable.valuesByMode[modeId] as VariableValue
  if (isAlias(value)) return `→ ${graph.variables.get(value.aliasId)?.name ?? '?'}`
  if (typeof value === 'object') return colorToHexDigits(value as Color)
  return String(value)
}

/**
 * The typed text as a value of the variable's type, or undefined when it is none: a colour that is no
 * hex text and a number that does not parse change nothing.
 */
export function parseVariableValue(variable: Pick<Variable, 'type'>, text: string): VariableValue | undefined {
  switch (variable.type) {
    case 'COLOR':
      return parseHexColor(text) ?? undefined
    case 'FLOAT': {
      const trimmed = text.trim()
      const value = Number(trimmed)
      return trimmed === '' || !Number.isFinite(value) ? undefined : value
    }
    case 'BOOLEAN':
      return text.trim().toLowerCase() === 'true'
    case 'STRING':
      return text
  }
}

export function shortName(variable: Pick<Variable, 'name'>): string {
  return variable.name.split('/').at(-1) ?? variable.name
}
