/**
 * Positions of records by GUID, keyed by the GUID's numbers rather than its text: walking a large
 * document's records then builds no text per record. Local ids of a session mostly run from 1
 * upwards, so they index a table; far-off ones go to a map.
 */
export class RecordGuidIndex {
  private readonly sessions = new Map<number, SessionRecords>()
  private lastSessionId = -1
  private last: SessionRecords | undefined

  private session(sessionId: number): SessionRecords | undefined {
    if (sessionId !== this.lastSessionId) {
      this.lastSessionId = sessionId
      this.last = this.sessions.get(sessionId)
    }
    return this.last
  }

  /** Files the GUID under `position`; a GUID filed again keeps the later position. */
  set(sessionId: number, localId: number, position: number): void {
    let session = this.session(sessionId)
    if (!session) {
      session = new SessionRecords()
      this.sessions.set(sessionId, session)
      this.last = session
    }
    session.set(localId, position)
  }

  /** The position of a GUID by its numbers, or -1. */
  findIds(sessionId: number, localId: number): number {
    return this.session(sessionId)?.find(localId) ?? -1
  }

  /** The position of a GUID's text as records spell it ("session:local"), or -1. */
  find(text: string): number {
    const colon = text.indexOf(':')
    const sessionId = plainUint(text, 0, colon)
    const localId = plainUint(text, colon + 1, text.length)
    if (sessionId < 0 || localId < 0) return -1
    return this.findIds(sessionId, localId)
  }
}

/** Smallest table of a session; it grows while local ids stay within a few times the session's count. */
const MIN_TABLE = 1024

class SessionRecords {
  /** Position + 1 by local id; 0 where none is filed. */
  private table = new Int32Array(MIN_TABLE)
  /** Ids past the table when filed; never one filed again later, which the table then holds. */
  private far: Map<number, number> | null = null
  private count = 0

  set(localId: number, position: number): void {
    this.count++
    if (localId >= this.table.length && localId < Math.max(MIN_TABLE, this.count * 4)) {
      const grown = new Int32Array(Math.max(localId + 1, this.table.length * 2))
      grown.set(this.table)
      this.table = grown
    }
    if (localId < this.table.length) this.table[localId] = position + 1
    else (this.far ??= new Map()).set(localId, position)
  }

  find(localId: number): number {
    const filed = localId < this.table.length ? this.table[localId]! - 1 : -1
    return filed >= 0 ? filed : (this.far?.get(localId) ?? -1)
  }
}

/** Whether a text is the GUID of these numbers as records spell it. */
export function isGuidText(text: string, sessionId: number, localId: number): boolean {
  const colon = text.indexOf(':')
  return plainUint(text, 0, colon) === sessionId && plainUint(text, colon + 1, text.length) === localId
}

/** The unsigned 32-bit decimal from `start` to `end` written as a record's GUID text writes one (no sign, no leading zero), or -1. */
function plainUint(text: string, start: number, end: number): number {
  const length = end - start
  if (length <= 0 || length > 10 || (length > 1 && text.charCodeAt(start) === 48)) return -1
  let value = 0
  for (let i = start; i < end; i++) {
    const digit = text.charCodeAt(i) - 48
    if (digit < 0 || digit > 9) return -1
    value = value * 10 + digit
  }
  return value <= 0xffffffff ? value : -1
}
