import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Zamknij', copyMessage: 'Kopiuj wiadomość', copied: 'Skopiowano!' },
  notifications: { unexpectedError: 'Wystąpił nieoczekiwany błąd', openFileFailed: 'Nie można otworzyć „{name}”: {error}', fileChangedOnDisk: 'Plik „{name}” zmienił się na dysku. Ponowne wczytanie odrzuci niezapisane zmiany.', reload: 'Wczytaj ponownie', autosaveFailed: 'Automatyczny zapis „{name}” nie powiódł się: {error}', recoveryAvailable: 'Niezapisaną pracę „{name}” można przywrócić', restore: 'Przywróć', saveAsPrompt: 'Zapisz jako:', unsavedChanges: 'Zapisać zmiany w {names} przed zamknięciem?', unsavedChangesDetail: 'Jeśli ich nie zapiszesz, zmiany zostaną utracone.', save: 'Zapisz', dontSave: 'Nie zapisuj', cancel: 'Anuluj' },
  settings: { notifications: 'Powiadomienia' },
  updates: {
    upToDate: 'Brivel Design jest aktualny',
    availableTitle: 'Aktualizuj Brivel Design',
    available: 'Dostępna jest wersja Brivel Design {version}.',
    installPrompt: 'Pobrać i zainstalować teraz? Aplikacja uruchomi się ponownie po zainstalowaniu aktualizacji.',
    downloading: 'Pobieranie Brivel Design {version}',
    installedTitle: 'Aktualizacja zainstalowana',
    installed: 'Zainstalowano Brivel Design {version}{size}. Ponowne uruchamianie.',
    unavailable: 'Aktualizacje nie są jeszcze dostępne. Najpierw opublikuj podpisane wydanie z plikiem latest.json.',
    checkFailed: 'Nie udało się sprawdzić aktualizacji: {error}',
  },
} satisfies LocaleTranslations
