import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: '閉じる', copyMessage: 'メッセージをコピー', copied: 'コピーしました' },
  notifications: { unexpectedError: '予期しないエラーが発生しました', openFileFailed: '「{name}」を開けませんでした: {error}' },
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
