// Embedding levels of a paragraph by a reduced form of the Unicode bidirectional algorithm (no explicit embeddings,
// no brackets): weak types, neutrals between equal strong types, implicit levels.
import { BIDI_CLASS_NAMES, BIDI_CLASS_RANGES, LATIN1_BIDI_CLASSES, type BidiClass } from './bidi-class-table'

export function bidiClassOf(code: number): BidiClass {
  if (code < 256) return LATIN1_BIDI_CLASSES[code] ?? 'L'
  let low = 0
  let high = BIDI_CLASS_RANGES.length / 3 - 1
  while (low <= high) {
    const middle = (low + high) >> 1
    const start = BIDI_CLASS_RANGES[middle * 3]!
    if (code < start) high = middle - 1
    else if (code > BIDI_CLASS_RANGES[middle * 3 + 1]!) low = middle + 1
    else return BIDI_CLASS_NAMES[BIDI_CLASS_RANGES[middle * 3 + 2]!]!
  }
  return 'L'
}

type Strong = 'L' | 'R'

const isStrong = (type: string) => type === 'L' || type === 'R' || type === 'AL'

/** One level per UTF-16 unit of the text, or nothing when the text has no right-to-left or Arabic-number character. */
export function bidiLevels(text: string): Uint8Array | undefined {
  const codes: number[] = []
  const units: number[] = []
  for (const character of text) {
    codes.push(character.codePointAt(0)!)
    units.push(character.length)
  }
  const types: string[] = codes.map(bidiClassOf)
  if (!types.some((type) => type === 'R' || type === 'AL' || type === 'AN')) return undefined
  const firstStrong = types.find(isStrong)
  const paragraph = firstStrong === 'R' || firstStrong === 'AL' ? 1 : 0
  const embedding: Strong = paragraph === 1 ? 'R' : 'L'
  const n = types.length
  // W1: marks take the type before them.
  for (let i = 0; i < n; i++) if (types[i] === 'NSM') types[i] = i === 0 ? embedding : types[i - 1]!
  // W2, W3: European numbers after Arabic letters are Arabic numbers; Arabic letters are R.
  let lastStrong: string = embedding
  for (let i = 0; i < n; i++) {
    if (isStrong(types[i]!)) lastStrong = types[i]!
    else if (types[i] === 'EN' && lastStrong === 'AL') types[i] = 'AN'
  }
  for (let i = 0; i < n; i++) if (types[i] === 'AL') types[i] = 'R'
  // W4: one separator between two numbers of the same kind joins them.
  for (let i = 1; i + 1 < n; i++) {
    const [before, after] = [types[i - 1], types[i + 1]]
    if (types[i] === 'ES' && before === 'EN' && after === 'EN') types[i] = 'EN'
    else if (types[i] === 'CS' && before === after && (before === 'EN' || before === 'AN')) types[i] = before
  }
  // W5: terminators next to European numbers become numbers.
  for (let i = 0; i < n; i++) {
    if (types[i] !== 'ET') continue
    let end = i
    while (end < n && types[end] === 'ET') end++
    if (types[i - 1] === 'EN' || types[end] === 'EN') for (let k = i; k < end; k++) types[k] = 'EN'
    i = end - 1
  }
  // W6, W7.
  for (let i = 0; i < n; i++) if (types[i] === 'ES' || types[i] === 'ET' || types[i] === 'CS') types[i] = 'ON'
  lastStrong = embedding
  for (let i = 0; i < n; i++) {
    if (types[i] === 'L' || types[i] === 'R') lastStrong = types[i]!
    else if (types[i] === 'EN' && lastStrong === 'L') types[i] = 'L'
  }
  // N1, N2: neutrals between equal directions take it (numbers count as R), others the embedding direction.
  const direction = (type: string | undefined): Strong | undefined => (type === 'L' ? 'L' : type === 'R' || type === 'EN' || type === 'AN' ? 'R' : undefined)
  for (let i = 0; i < n; i++) {
    if (direction(types[i])) continue
    let end = i
    while (end < n && !direction(types[end])) end++
    const before = i === 0 ? embedding : direction(types[i - 1])
    const after = end === n ? embedding : direction(types[end])
    const resolved = before === after ? before! : embedding
    for (let k = i; k < end; k++) types[k] = resolved
    i = end - 1
  }
  const levels = new Uint8Array(text.length)
  let unit = 0
  for (let i = 0; i < n; i++) {
    const type = types[i]
    const level = paragraph === 0 ? (type === 'R' ? 1 : type === 'AN' || type === 'EN' ? 2 : 0) : type === 'L' || type === 'EN' || type === 'AN' ? 2 : 1
    levels.fill(level, unit, unit + units[i]!)
    unit += units[i]!
  }
  return levels
}
