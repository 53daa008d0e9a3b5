import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Cerrar', copyMessage: 'Copiar mensaje', copied: '¡Copiado!' },
  notifications: { unexpectedError: 'Se produjo un error inesperado', openFileFailed: 'No se pudo abrir «{name}»: {error}', fileChangedOnDisk: '«{name}» cambió en el disco. Recargar descarta tus cambios sin guardar.', reload: 'Recargar', autosaveFailed: 'Falló el guardado automático de «{name}»: {error}', recoveryAvailable: 'Se puede restaurar el trabajo sin guardar de «{name}»', restore: 'Restaurar', saveAsPrompt: 'Guardar como:', unsavedChanges: '¿Guardar los cambios de {names} antes de cerrar?', unsavedChangesDetail: 'Tus cambios se perderán si no los guardas.', save: 'Guardar', dontSave: 'No guardar', cancel: 'Cancelar' },
  settings: { notifications: 'Notificaciones' },
  updates: {
    upToDate: 'Brivel Design está actualizado',
    availableTitle: 'Actualizar Brivel Design',
    available: 'Brivel Design {version} está disponible.',
    installPrompt: '¿Descargarla e instalarla ahora? La aplicación se reiniciará después de instalar la actualización.',
    downloading: 'Descargando Brivel Design {version}',
    installedTitle: 'Actualización instalada',
    installed: 'Se instaló Brivel Design {version}{size}. Reiniciando ahora.',
    unavailable: 'Las actualizaciones aún no están disponibles. Publica primero una versión firmada con latest.json.',
    checkFailed: 'No se pudo comprobar si hay actualizaciones: {error}',
  },
} satisfies LocaleTranslations
