// One counter for the whole page, so that two graphs (two tabs, a clipboard copy) never hand out
// the same id; each graph skips every id it already uses, whatever kind of record holds it.
let pageCounter = 0

/** Hands out "0:N" ids for nodes, variables, collections and modes of one graph. */
export class IdGenerator {
  constructor(private readonly inUse: (id: string) => boolean) {}

  next(): string {
    let id: string
    do {
      pageCounter += 1
      id = `0:${pageCounter}`
    } while (this.inUse(id))
    return id
  }
}
