import type { LocaleTranslations } from '../translation-types'

export default {
  common: { close: '关闭', copyMessage: '复制消息', copied: '已复制！' },
  notifications: { unexpectedError: '发生了意外错误', openFileFailed: '无法打开“{name}”：{error}', fileChangedOnDisk: '“{name}”已在磁盘上更改。重新加载将丢弃未保存的更改。', reload: '重新加载', autosaveFailed: '“{name}”自动保存失败：{error}', recoveryAvailable: '可以恢复“{name}”未保存的工作', restore: '恢复', saveAsPrompt: '另存为：', unsavedChanges: '关闭前保存对{names}的更改？', unsavedChangesDetail: '如果不保存，您的更改将会丢失。', save: '保存', dontSave: '不保存', cancel: '取消' },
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
