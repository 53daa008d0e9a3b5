import { expect, it } from 'vitest'
import { openSettings, settingsDialog } from './settings-dialog-state'

it('opens at the section asked for, and again at the last one when none is asked for', () => {
  openSettings('storage')
  settingsDialog.open = false
  openSettings()
  expect(settingsDialog).toEqual({ open: true, section: 'storage' })
})
