import { defineMessages, params } from '../catalogue'

export const notificationsMessages = defineMessages('notifications', {
  unexpectedError: 'An unexpected error occurred',
  openFileFailed: params('Could not open “{name}”: {error}'),
})
