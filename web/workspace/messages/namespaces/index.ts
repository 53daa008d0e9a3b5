// Every message namespace by name.
import { commandsMessages } from './commands'
import { commonMessages } from './common'
import { menuMessages } from './menu'
import { notificationsMessages } from './notifications'
import { settingsMessages } from './settings'
import { updatesMessages } from './updates'

export const messageNamespaces = {
  commands: commandsMessages,
  common: commonMessages,
  menu: menuMessages,
  notifications: notificationsMessages,
  settings: settingsMessages,
  updates: updatesMessages,
}

export type NamespaceName = keyof typeof messageNamespaces
