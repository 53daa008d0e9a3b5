import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Fermer', copyMessage: 'Copier le message', copied: 'Copié !' },
  notifications: { unexpectedError: 'Une erreur inattendue s’est produite', openFileFailed: 'Impossible d’ouvrir « {name} » : {error}' },
  settings: { notifications: 'Notifications' },
  updates: {
    upToDate: 'Brivel Design est à jour',
    availableTitle: 'Mettre à jour Brivel Design',
    available: 'Brivel Design {version} est disponible.',
    installPrompt: 'La télécharger et l’installer maintenant ? L’application redémarrera une fois la mise à jour installée.',
    downloading: 'Téléchargement de Brivel Design {version}',
    installedTitle: 'Mise à jour installée',
    installed: 'Brivel Design {version} a été installé{size}. Redémarrage en cours.',
    unavailable: 'Les mises à jour ne sont pas encore disponibles. Publiez d’abord une version signée avec latest.json.',
    checkFailed: 'Impossible de rechercher des mises à jour : {error}',
  },
} satisfies LocaleTranslations
