// Shapes of the kiwi records the reader and importer look at. Every field may be missing in a file,
// and any other field may be present: the importer keeps what it does not read.

export interface KiwiGUID {
  sessionID: number
  localID: number
}

export interface KiwiParentIndex {
  guid?: KiwiGUID
  position?: string
}

export interface KiwiColor {
  r?: number
  g?: number
  b?: number
  a?: number
}

export interface KiwiVector {
  x?: number
  y?: number
}

export interface KiwiMatrix {
  m00: number
  m01: number
  m02: number
  m10: number
  m11: number
  m12: number
}

export interface KiwiNumber {
  value?: number
  units?: string
}

export interface KiwiPluginData {
  pluginID?: string
  key?: string
  value?: string
}

export interface KiwiPluginRelaunchData {
  pluginID?: string
  command?: string
  message?: string
  isDeleted?: boolean
}

/** One node of a document (or one override record, which shares the shape). */
export interface NodeChange {
  guid?: KiwiGUID
  parentIndex?: KiwiParentIndex
  phase?: string
  type?: string
  name?: string
  pluginData?: KiwiPluginData[]
  pluginRelaunchData?: KiwiPluginRelaunchData[]
  [field: string]: unknown
}

export function guidToText(guid: unknown): string | null {
  if (!guid || typeof guid !== 'object') return null
  const { sessionID, localID } = guid as Partial<KiwiGUID>
  return typeof sessionID === 'number' && typeof localID === 'number' ? `${sessionID}:${localID}` : null
}
