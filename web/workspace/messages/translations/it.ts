import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Chiudi', copyMessage: 'Copia messaggio', copied: 'Copiato!' },
  notifications: { unexpectedError: 'Si è verificato un errore imprevisto', openFileFailed: 'Impossibile aprire «{name}»: {error}', fileChangedOnDisk: '«{name}» è stato modificato sul disco. Ricaricare elimina le modifiche non salvate.', reload: 'Ricarica', autosaveFailed: 'Salvataggio automatico di «{name}» non riuscito: {error}', recoveryAvailable: 'Il lavoro non salvato di «{name}» può essere ripristinato', restore: 'Ripristina', saveAsPrompt: 'Salva come:', unsavedChanges: 'Salvare le modifiche a {names} prima di chiudere?', unsavedChangesDetail: 'Le modifiche andranno perse se non le salvi.', save: 'Salva', dontSave: 'Non salvare', cancel: 'Annulla' },
  settings: { notifications: 'Notifiche' },
  updates: {
    upToDate: 'Brivel Design è aggiornato',
    availableTitle: 'Aggiorna Brivel Design',
    available: 'Brivel Design {version} è disponibile.',
    installPrompt: 'Scaricarlo e installarlo ora? L’app verrà riavviata dopo l’installazione dell’aggiornamento.',
    downloading: 'Download di Brivel Design {version} in corso',
    installedTitle: 'Aggiornamento installato',
    installed: 'Brivel Design {version} è stato installato{size}. Riavvio in corso.',
    unavailable: 'Gli aggiornamenti non sono ancora disponibili. Pubblica prima una release firmata con latest.json.',
    checkFailed: 'Impossibile verificare la disponibilità di aggiornamenti: {error}',
  },
} satisfies LocaleTranslations
