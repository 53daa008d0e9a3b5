import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: '閉じる', copyMessage: 'メッセージをコピー', copied: 'コピーしました' },
  notifications: { unexpectedError: '予期しないエラーが発生しました', openFileFailed: '「{name}」を開けませんでした: {error}', fileChangedOnDisk: '「{name}」がディスク上で変更されました。再読み込みすると未保存の変更は破棄されます。', reload: '再読み込み', autosaveFailed: '「{name}」の自動保存に失敗しました: {error}', recoveryAvailable: '「{name}」の未保存の作業を復元できます', restore: '復元', saveAsPrompt: '名前を付けて保存:', unsavedChanges: '閉じる前に{names}の変更を保存しますか?', unsavedChangesDetail: '保存しないと変更は失われます。', save: '保存', dontSave: '保存しない', cancel: 'キャンセル' },
  settings: { notifications: '通知' },
  updates: {
    upToDate: 'Brivel Design は最新です',
    availableTitle: 'Brivel Design のアップデート',
    available: 'Brivel Design {version} が利用可能です。',
    installPrompt: '今すぐダウンロードしてインストールしますか？インストール後にアプリが再起動します。',
    downloading: 'Brivel Design {version} をダウンロードしています',
    installedTitle: 'アップデートをインストールしました',
    installed: 'Brivel Design {version} をインストールしました{size}。再起動します。',
    unavailable: 'アップデートはまだ利用できません。先に latest.json を含む署名付きリリースを公開してください。',
    checkFailed: 'アップデートを確認できませんでした: {error}',
  },
} satisfies LocaleTranslations
