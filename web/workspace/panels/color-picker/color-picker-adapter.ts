// What an OkHCL-capable caller gives the colour picker: the stored OkHCL colour, the chosen format and
// the preview gamut of the colour.
import type { ColorFieldFormat } from '../../../controls/color-models/use-color-model'
import type { OklchColor } from '../../../model/graph/nodes/oklch'

export interface OkhclAdapter {
  okhcl: OklchColor | null
  format: ColorFieldFormat
  setFieldFormat(format: ColorFieldFormat): void
  previewColorSpace?: string
  clipped?: boolean
}
