import type { FileSaver, FileToSave } from './file-saver'

/** A saver for tests that keeps every file it is given. */
export class FakeFileSaver implements FileSaver {
  readonly saved: FileToSave[] = []

  async saveFile(file: FileToSave): Promise<void> {
    this.saved.push(file)
  }
}
