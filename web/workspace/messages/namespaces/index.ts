// Every message namespace by name.
import { colorPickerMessages } from './color-picker'
import { commandsMessages } from './commands'
import { commonMessages } from './common'
import { designMessages } from './design'
import { homeMessages } from './home'
import { leftPanelsMessages } from './left-panels'
import { librariesMessages } from './libraries'
import { menuMessages } from './menu'
import { notificationsMessages } from './notifications'
import { recoveryMessages } from './recovery'
import { renderingMessages } from './rendering'
import { settingsMessages } from './settings'
import { updatesMessages } from './updates'
import { variablesMessages } from './variables'
import { canvasMenuMessages } from './canvas-menu'
import { canvasPopoversMessages } from './canvas-popovers'
import { fontsMessages } from './fonts'
import { renameMessages } from './rename'
import { toolbarMessages } from './toolbar'
import { workspaceMessages } from './workspace'

export const messageNamespaces = {
  canvasMenu: canvasMenuMessages,
  canvasPopovers: canvasPopoversMessages,
  fonts: fontsMessages,
  rename: renameMessages,
  toolbar: toolbarMessages,
  workspace: workspaceMessages,
  colorPicker: colorPickerMessages,
  commands: commandsMessages,
  common: commonMessages,
  design: designMessages,
  home: homeMessages,
  leftPanels: leftPanelsMessages,
  libraries: librariesMessages,
  menu: menuMessages,
  notifications: notificationsMessages,
  recovery: recoveryMessages,
  rendering: renderingMessages,
  settings: settingsMessages,
  updates: updatesMessages,
  variables: variablesMessages,
}

export type NamespaceName = keyof typeof messageNamespaces
