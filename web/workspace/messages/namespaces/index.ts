// Every message namespace by name.
import { commonMessages } from './common'
import { notificationsMessages } from './notifications'
import { settingsMessages } from './settings'
import { updatesMessages } from './updates'

export const messageNamespaces = {
  common: commonMessages,
  notifications: notificationsMessages,
  settings: settingsMessages,
  updates: updatesMessages,
}

export type NamespaceName = keyof typeof messageNamespaces
