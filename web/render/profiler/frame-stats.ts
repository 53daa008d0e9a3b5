// The last frames' timings in a ring: minimum, maximum and average of what was recorded.

export class TimingRing {
  private readonly values: number[] = []
  private next = 0

  constructor(private readonly size = 120) {}

  push(value: number): void {
    if (this.values.length < this.size) this.values.push(value)
    else this.values[this.next] = value
    this.next = (this.next + 1) % this.size
  }

  /** Oldest first. */
  history(): number[] {
    return this.values.length < this.size ? [...this.values] : [...this.values.slice(this.next), ...this.values.slice(0, this.next)]
  }

  get count(): number {
    return this.values.length
  }

  get average(): number {
    return this.values.length === 0 ? 0 : this.values.reduce((sum, v) => sum + v, 0) / this.values.length
  }

  get min(): number {
    return this.values.length === 0 ? 0 : Math.min(...this.values)
  }

  get max(): number {
    return this.values.length === 0 ? 0 : Math.max(...this.values)
  }
}

/** A phase's running average moves 5 % of the way to each new sample. */
export function smoothPhase(previous: number | undefined, sample: number): number {
  return previous === undefined ? sample : previous + (sample - previous) * 0.05
}
