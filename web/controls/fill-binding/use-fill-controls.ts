// The fill section's colour-variable binding. Not fill/use-fill-controls, which converts one fill between kinds.
import type { Fill } from '../../model/graph/nodes/paint-types'
import { useColorVariableBinding } from '../bindable/use-variable-binding'

/** A new fill: light grey, opaque, visible. */
export const defaultFill: Readonly<Fill> = Object.freeze({ type: 'SOLID', color: { r: 0.83, g: 0.83, b: 0.83, a: 1 }, opacity: 1, visible: true })

export function useFillControls() {
  return { ...useColorVariableBinding('fills'), defaultFill }
}
