/**
 * A record of the opened file written back as its own bytes: the save leaves it untouched, so its
 * bytes mean exactly what decoding and encoding it again would. Only an encoder of the schema the
 * bytes were read with may write it.
 */
export class KeptRecord {
  constructor(
    /** The opened file's kiwi data; the record is the bytes from `start` up to `end`. */
    readonly data: Uint8Array,
    public start: number,
    public end: number,
    /** The deflated schema chunk the bytes were read with. */
    readonly schema: Uint8Array,
  ) {}
}
