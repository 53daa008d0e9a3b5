// The colour model a picker panel shares with its fields.
import { createNamedContext } from '../../../controls/context/create-context'
import type { ColorModel } from '../../../controls/color-models/use-color-model'

const context = createNamedContext<ColorModel>('ColorPickerPanel', 'Color picker panel controls must be used within ColorPickerPanel')

export const provideColorPickerPanel = context.provide
export const useColorPickerPanel = context.use
