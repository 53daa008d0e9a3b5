import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: 'Закрыть', copyMessage: 'Копировать сообщение', copied: 'Скопировано!' },
  notifications: { unexpectedError: 'Произошла непредвиденная ошибка', openFileFailed: 'Не удалось открыть «{name}»: {error}', fileChangedOnDisk: '«{name}» изменён на диске. Перезагрузка отменит несохранённые изменения.', reload: 'Перезагрузить', autosaveFailed: 'Не удалось автосохранить «{name}»: {error}', recoveryAvailable: 'Несохранённую работу «{name}» можно восстановить', restore: 'Восстановить', saveAsPrompt: 'Сохранить как:', unsavedChanges: 'Сохранить изменения в {names} перед закрытием?', unsavedChangesDetail: 'Если не сохранить изменения, они будут потеряны.', save: 'Сохранить', dontSave: 'Не сохранять', cancel: 'Отмена' },
  settings: { notifications: 'Уведомления' },
  updates: {
    upToDate: 'Установлена последняя версия Brivel Design',
    availableTitle: 'Обновление Brivel Design',
    available: 'Доступна версия Brivel Design {version}.',
    installPrompt: 'Скачать и установить сейчас? После установки обновления приложение перезапустится.',
    downloading: 'Загрузка Brivel Design {version}',
    installedTitle: 'Обновление установлено',
    installed: 'Brivel Design {version} установлен{size}. Перезапуск.',
    unavailable: 'Обновления пока недоступны. Сначала опубликуйте подписанный выпуск с файлом latest.json.',
    checkFailed: 'Не удалось проверить наличие обновлений: {error}',
  },
} satisfies LocaleTranslations
