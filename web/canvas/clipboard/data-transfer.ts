// A data transfer to write a copy into: the browser's own where it can be made, else a small stand-in.
export type CopyTransfer = Pick<DataTransfer, 'setData' | 'getData' | 'clearData' | 'types'>

class MemoryTransfer implements CopyTransfer {
  private readonly data = new Map<string, string>()
  readonly files = [] as unknown as FileList
  readonly items = [] as unknown as DataTransferItemList
  dropEffect = 'none' as const
  effectAllowed = 'none' as const

  get types(): readonly string[] {
    return [...this.data.keys()]
  }

  setData(format: string, data: string): void {
    this.data.set(format, data)
  }

  getData(format: string): string {
    return this.data.get(format) ?? ''
  }

  clearData(format?: string): void {
    if (format === undefined) this.data.clear()
    else this.data.delete(format)
  }

  setDragImage(): void {}
}

export function createDataTransfer(): CopyTransfer {
  try {
    return new DataTransfer()
  } catch {
    return new MemoryTransfer()
  }
}
