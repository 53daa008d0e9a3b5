import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Fermer', copyMessage: 'Copier le message', copied: 'Copié !' },
  notifications: { unexpectedError: 'Une erreur inattendue s’est produite', openFileFailed: 'Impossible d’ouvrir « {name} » : {error}', fileChangedOnDisk: '« {name} » a été modifié sur le disque. Recharger supprime vos modifications non enregistrées.', reload: 'Recharger', autosaveFailed: 'L’enregistrement automatique de « {name} » a échoué : {error}', recoveryAvailable: 'Le travail non enregistré de « {name} » peut être restauré', restore: 'Restaurer', saveAsPrompt: 'Enregistrer sous :', unsavedChanges: 'Enregistrer les modifications de {names} avant de fermer ?', unsavedChangesDetail: 'Vos modifications seront perdues si vous ne les enregistrez pas.', save: 'Enregistrer', dontSave: 'Ne pas enregistrer', cancel: 'Annuler' },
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
