// Boolean states as present-but-empty data attributes, absent when false.
export function stateAttrs(states: Record<string, boolean>): Record<string, string | undefined> {
  const attrs: Record<string, string | undefined> = {}
  for (const [name, on] of Object.entries(states)) attrs[`data-${name}`] = on ? '' : undefined
  return attrs
}
