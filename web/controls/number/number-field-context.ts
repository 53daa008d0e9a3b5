import { createControlContext } from '../context/create-context'
import type { NumberField } from './use-number-field'

export const [useNumberFieldContext, provideNumberFieldContext] = createControlContext<NumberField>('NumberField')
