import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: '关闭', copyMessage: '复制消息', copied: '已复制！' },
  notifications: { unexpectedError: '发生了意外错误', openFileFailed: '无法打开“{name}”：{error}' },
  settings: { notifications: '通知' },
  updates: {
    upToDate: 'Brivel Design 已是最新版本',
    availableTitle: '更新 Brivel Design',
    available: 'Brivel Design {version} 现已推出。',
    installPrompt: '现在下载并安装吗？更新安装后应用将重新启动。',
    downloading: '正在下载 Brivel Design {version}',
    installedTitle: '更新已安装',
    installed: 'Brivel Design {version} 已安装{size}。正在重新启动。',
    unavailable: '暂时无法更新。请先发布包含 latest.json 的已签名版本。',
    checkFailed: '无法检查更新：{error}',
  },
} satisfies LocaleTranslations
