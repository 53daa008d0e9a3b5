import { defineMessages, params } from '../catalogue'

export const renameMessages = defineMessages('rename', {
  title: params('Rename {count} layers'),
  preview: 'Preview',
  match: 'Match',
  renameTo: 'Rename to',
  currentName: 'Current name',
  numberUp: 'Number ↑',
  numberDown: 'Number ↓',
  stopDescending: 'Stop descending at',
  startAscending: 'Start ascending from',
  invalidPattern: 'Invalid regular expression',
  patternTooLong: 'The pattern is too long',
  cancel: 'Cancel',
  rename: 'Rename',
})
