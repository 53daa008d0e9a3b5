// Which of an opened file's effect records each of a node's effects is: effects carry no ids, so by type, in order.

/** The file's name of an effect type: files know no layer blur, only the foreground one. */
export const fileEffectType = (type: string): string => (type === 'LAYER_BLUR' ? 'FOREGROUND_BLUR' : type)

const isRecord = (value: unknown): value is Record<string, unknown> => value !== null && typeof value === 'object'

/**
 * Each effect's own record among the file's: the first record of its type that no earlier effect took, so that
 * what the editor does not model (a progressive blur's ramp, a noise's settings) stays with it; none for a new one.
 */
export function fileEffectRecords(effects: readonly { type: string }[], kept: unknown): (Record<string, unknown> | undefined)[] {
  const unused = (Array.isArray(kept) ? kept : []).filter(isRecord)
  return effects.map((effect) => {
    const match = unused.findIndex((entry) => entry.type === fileEffectType(effect.type))
    return match < 0 ? undefined : unused.splice(match, 1)[0]
  })
}
