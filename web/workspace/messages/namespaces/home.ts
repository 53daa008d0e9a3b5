import { defineMessages, params } from '../catalogue'

export const homeMessages = defineMessages('home', {
  searchPlaceholder: 'Search recent and storage files…',
  searchPlaceholderNarrow: 'Search files…',
  searchLabel: 'Search files…',
  open: 'Open…',
  newDesign: 'New design',
  recentHeading: 'Recent files',
  recentDescription: 'Continue working on a design or start a new one.',
  clear: 'Clear',
  gridView: 'Grid view',
  listView: 'List view',
  noRecent: 'No recent files yet',
  noRecentDescription: 'Files you open in the desktop app will appear here.',
  noMatch: params('No files match “{query}”.'),
  storageHeading: 'Storage workspace',
  refresh: 'Refresh',
  settings: 'Settings',
  storageLoading: 'Loading storage workspace…',
  notConfigured: 'Configure storage before using this workspace.',
  noStored: 'No stored documents yet.',
})
