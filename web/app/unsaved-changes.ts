// The Save / Don't Save / Cancel question before unsaved work is closed. One question at a time;
// the dialog in the root answers it.
import { shallowRef } from 'vue'

export type UnsavedChangesAnswer = 'save' | 'discard' | 'cancel'

export interface UnsavedChangesQuestion {
  names: string[]
  answer(choice: UnsavedChangesAnswer): void
}

export const unsavedChangesQuestion = shallowRef<UnsavedChangesQuestion | null>(null)

/** Asks about the named documents; a question still open is answered Cancel first. */
export function askToSaveChanges(names: string[]): Promise<UnsavedChangesAnswer> {
  unsavedChangesQuestion.value?.answer('cancel')
  return new Promise((resolve) => {
    const question: UnsavedChangesQuestion = {
      names,
      answer(choice) {
        if (unsavedChangesQuestion.value === question) unsavedChangesQuestion.value = null
        resolve(choice)
      },
    }
    unsavedChangesQuestion.value = question
  })
}
