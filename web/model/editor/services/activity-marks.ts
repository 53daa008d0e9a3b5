/** The renderer's brief outlines around nodes that the user or an agent changed. */
export interface ActivityMarks {
  flashNode(id: string): void
  aiMarkActive(ids: readonly string[]): void
  aiMarkDone(ids: readonly string[]): void
  aiFlashDone(ids: readonly string[]): void
  aiClearActive(): void
  aiClearAll(): void
  hasActiveFlashes(): boolean
}
