// The demo's variables: primitive colours with a dark mode, semantic aliases and spacing with a compact mode.
import type { Color } from '../../model/graph/nodes/basic-types'
import type { Variable, VariableCollection, VariableType, VariableValue } from '../../model/graph/variables/variable-types'
import type { EditorStore } from '../../model/editor/store/editor-store'
import { palette as c, rgb } from './demo-paints'

type Values = Record<string, VariableValue>

function collection(store: EditorStore, id: string, name: string, modes: [string, string][], variables: [string, string, VariableType, Values][]): void {
  const record: VariableCollection = { id, name, modes: modes.map(([modeId, modeName]) => ({ modeId, name: modeName })), defaultModeId: modes[0]![0], variableIds: [] }
  store.variables.addCollection(record)
  for (const [variableId, variableName, type, valuesByMode] of variables) {
    const variable: Variable = { id: variableId, name: variableName, type, collectionId: id, valuesByMode, description: '', hiddenFromPublishing: false }
    store.variables.addVariable(variable)
  }
}

const colour = (light: Color, dark: Color): Values => ({ light: { ...light }, dark: { ...dark } })
const alias = (target: string): Values => ({ default: { aliasId: target } })
const space = (normal: number, compact: number): Values => ({ default: normal, compact })

export function buildVariables(store: EditorStore): void {
  collection(store, 'col-primitives', 'Primitives', [['light', 'Light'], ['dark', 'Dark']], [
    ['var-white', 'White', 'COLOR', colour(c.white, rgb(0.12, 0.12, 0.13))],
    ['var-black', 'Black', 'COLOR', colour(c.black, c.white)],
    ['var-gray-50', 'Gray/50', 'COLOR', colour(c.gray50, rgb(0.1, 0.1, 0.11))],
    ['var-gray-100', 'Gray/100', 'COLOR', colour(c.gray100, rgb(0.14, 0.14, 0.16))],
    ['var-gray-200', 'Gray/200', 'COLOR', colour(c.gray200, rgb(0.22, 0.22, 0.24))],
    ['var-gray-500', 'Gray/500', 'COLOR', colour(c.gray500, rgb(0.65, 0.65, 0.68))],
    ['var-blue', 'Blue', 'COLOR', colour(c.blue, rgb(0.33, 0.61, 1))],
    ['var-green', 'Green', 'COLOR', colour(c.green, rgb(0.23, 0.87, 0.52))],
    ['var-red', 'Red', 'COLOR', colour(c.red, rgb(1, 0.32, 0.32))],
  ])
  collection(store, 'col-semantic', 'Semantic', [['default', 'Default']], [
    ['var-bg', 'Background', 'COLOR', alias('var-white')],
    ['var-bg-secondary', 'Background/Secondary', 'COLOR', alias('var-gray-50')],
    ['var-text-primary', 'Text/Primary', 'COLOR', alias('var-black')],
    ['var-text-secondary', 'Text/Secondary', 'COLOR', alias('var-gray-500')],
    ['var-border', 'Border', 'COLOR', alias('var-gray-200')],
    ['var-accent', 'Accent', 'COLOR', alias('var-blue')],
    ['var-success', 'Success', 'COLOR', alias('var-green')],
    ['var-error', 'Error', 'COLOR', alias('var-red')],
  ])
  collection(store, 'col-spacing', 'Spacing', [['default', 'Default'], ['compact', 'Compact']], [
    ['var-space-xs', 'Space/XS', 'FLOAT', space(4, 2)],
    ['var-space-sm', 'Space/SM', 'FLOAT', space(8, 4)],
    ['var-space-md', 'Space/MD', 'FLOAT', space(16, 12)],
    ['var-space-lg', 'Space/LG', 'FLOAT', space(24, 16)],
    ['var-space-xl', 'Space/XL', 'FLOAT', space(32, 24)],
    ['var-radius-sm', 'Radius/SM', 'FLOAT', space(4, 2)],
    ['var-radius-md', 'Radius/MD', 'FLOAT', space(8, 6)],
    ['var-radius-lg', 'Radius/LG', 'FLOAT', space(16, 12)],
  ])
}
