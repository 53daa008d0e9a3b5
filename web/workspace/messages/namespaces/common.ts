import { defineMessages } from '../catalogue'

export const commonMessages = defineMessages('common', {
  close: 'Close',
  copyMessage: 'Copy message',
  copied: 'Copied!',
})
