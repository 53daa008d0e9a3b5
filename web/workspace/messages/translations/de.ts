import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Schließen', copyMessage: 'Nachricht kopieren', copied: 'Kopiert!' },
  notifications: { unexpectedError: 'Ein unerwarteter Fehler ist aufgetreten', openFileFailed: '„{name}“ konnte nicht geöffnet werden: {error}', fileChangedOnDisk: '„{name}“ wurde auf dem Datenträger geändert. Neu laden verwirft Ihre ungespeicherten Änderungen.', reload: 'Neu laden', autosaveFailed: 'Automatisches Speichern von „{name}“ fehlgeschlagen: {error}', recoveryAvailable: 'Ungespeicherte Arbeit von „{name}“ kann wiederhergestellt werden', restore: 'Wiederherstellen', saveAsPrompt: 'Speichern unter:', unsavedChanges: 'Änderungen an {names} vor dem Schließen speichern?', unsavedChangesDetail: 'Ihre Änderungen gehen verloren, wenn Sie sie nicht speichern.', save: 'Speichern', dontSave: 'Nicht speichern', cancel: 'Abbrechen' },
  settings: { notifications: 'Benachrichtigungen' },
  updates: {
    upToDate: 'Brivel Design ist auf dem neuesten Stand',
    availableTitle: 'Brivel Design aktualisieren',
    available: 'Brivel Design {version} ist verfügbar.',
    installPrompt: 'Jetzt herunterladen und installieren? Die App wird nach der Installation des Updates neu gestartet.',
    downloading: 'Brivel Design {version} wird heruntergeladen',
    installedTitle: 'Update installiert',
    installed: 'Brivel Design {version} wurde installiert{size}. Die App wird jetzt neu gestartet.',
    unavailable: 'Updates sind noch nicht verfügbar. Veröffentliche zuerst ein signiertes Release mit latest.json.',
    checkFailed: 'Suche nach Updates fehlgeschlagen: {error}',
  },
} satisfies LocaleTranslations
