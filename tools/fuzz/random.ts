// A seeded generator, so that a run can be repeated from the seed it prints.
import { seededRandom as seededNumbers } from '../../web/model/graph/bench/measure'

export interface Random {
  /** An integer in [0, below). */
  int(below: number): number
  chance(probability: number): boolean
  pick<T>(items: readonly T[]): T
  /** Small numbers often, large ones sometimes: sizes, counts and offsets for mutations. */
  size(max: number): number
}

export function seededRandom(seed: number): Random {
  const next = seededNumbers(seed)
  const random: Random = {
    int: (below) => Math.floor(next() * below),
    chance: (probability) => next() < probability,
    pick: (items) => items[random.int(items.length)] as (typeof items)[number],
    size: (max) => Math.min(max, Math.floor(Math.exp(next() * Math.log(max + 1))) - 1 + random.int(2)),
  }
  return random
}
