import { defineMessages, params } from '../catalogue'

export const updatesMessages = defineMessages('updates', {
  upToDate: 'Brivel Design is up to date',
  availableTitle: 'Update Brivel Design',
  available: params('Brivel Design {version} is available.'),
  installPrompt: 'Download and install it now? The app will restart after the update is installed.',
  downloading: params('Downloading Brivel Design {version}'),
  installedTitle: 'Update installed',
  installed: params('Brivel Design {version} was installed{size}. Restarting now.'),
  unavailable: 'Updates are not available yet. Publish a signed release with latest.json first.',
  checkFailed: params('Could not check for updates: {error}'),
})

export type UpdatesMessages = typeof updatesMessages
