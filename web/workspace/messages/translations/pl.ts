import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Zamknij', copyMessage: 'Kopiuj wiadomość', copied: 'Skopiowano!' },
  notifications: { unexpectedError: 'Wystąpił nieoczekiwany błąd', openFileFailed: 'Nie można otworzyć „{name}”: {error}' },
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
