import type { Random } from './random'

/** One reader under fuzzing: inputs made from its seeds, and the reading the program does with them. */
export interface FuzzTarget {
  /** A new input, made from a seed or generated. */
  input(random: Random): Uint8Array | Promise<Uint8Array>
  /** Reads one input the way the program would; throws what the program would report. */
  run(input: Uint8Array): Promise<void> | void
}
