import { defineMessages, params } from '../catalogue'

export const notificationsMessages = defineMessages('notifications', {
  unexpectedError: 'An unexpected error occurred',
  openFileFailed: params('Could not open “{name}”: {error}'),
  fileChangedOnDisk: params('“{name}” changed on disk. Reloading discards your unsaved changes.'),
  reload: 'Reload',
  autosaveFailed: params('Autosave of “{name}” failed: {error}'),
  saveAsPrompt: 'Save as:',
  unsavedChanges: params('Save changes to {names} before closing?'),
  unsavedChangesDetail: 'Your changes are lost if you don’t save them.',
  save: 'Save',
  dontSave: 'Don’t Save',
  cancel: 'Cancel',
  imagesTooLarge: params('Not placed, more than 100 megapixels: {names}'),
  imagesUnavailableOne: '1 image in this document could not be loaded and is shown as a placeholder',
  imagesUnavailable: params('{count} images in this document could not be loaded and are shown as placeholders'),
})
