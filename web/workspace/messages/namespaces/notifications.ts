import { defineMessages } from '../catalogue'

export const notificationsMessages = defineMessages('notifications', {
  unexpectedError: 'An unexpected error occurred',
})
