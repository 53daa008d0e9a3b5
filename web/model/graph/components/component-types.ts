export type ComponentPropertyType = 'BOOLEAN' | 'TEXT' | 'INSTANCE_SWAP' | 'VARIANT'

/** A property of a component or component set. */
export interface ComponentPropertyDefinition {
  id: string
  name: string
  type: ComponentPropertyType
  defaultValue: string
  variantOptions?: string[]
  preferredValues?: string[]
}

/** Which field of a node inside a component a property drives. */
export interface ComponentPropertyReference {
  propertyId: string
  field: 'VISIBLE' | 'TEXT' | 'INSTANCE_SWAP'
}

/**
 * Fields overridden on an instance (`self`) and on its descendants (keyed by node id). A key that is
 * present counts as overridden whatever its value, `undefined` included.
 */
export interface InstanceOverrides {
  self: Map<string, unknown>
  descendants: Map<string, Map<string, unknown>>
}
