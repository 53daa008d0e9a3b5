import { defineMessages, params } from '../catalogue'

export const recoveryMessages = defineMessages('recovery', {
  heading: 'Recover unsaved work',
  description: 'Brivel Design found documents from a previous session.',
  discard: 'Discard',
  restore: 'Restore',
  close: 'Close',
  restoreFailed: 'Could not restore this document.',
  operationFailed: params('Operation failed: {error}'),
})
