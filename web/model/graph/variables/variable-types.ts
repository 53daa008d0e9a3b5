import type { Color, Dict } from '../nodes/basic-types'

export type VariableType = 'COLOR' | 'FLOAT' | 'STRING' | 'BOOLEAN'

/** The value of a mode is the value of another variable. */
export interface VariableAlias {
  aliasId: string
}

export type VariableValue = Color | number | string | boolean | VariableAlias

export interface Variable {
  id: string
  name: string
  type: VariableType
  collectionId: string
  valuesByMode: Dict<VariableValue>
  description: string
  hiddenFromPublishing: boolean
  key?: string
  version?: string
}

export interface VariableMode {
  modeId: string
  name: string
}

export interface VariableCollection {
  id: string
  name: string
  modes: VariableMode[]
  defaultModeId: string
  variableIds: string[]
}
