import { defineMessages } from '../catalogue'

export const settingsMessages = defineMessages('settings', {
  notifications: 'Notifications',
})
