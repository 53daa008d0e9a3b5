import type { LocaleTranslations } from '../translation-types'

export default {
  commands: { undo: "撤销", redo: "重做", selectAll: "全选", selectInverse: "反选", duplicate: "复制副本", delete: "删除", groupSelection: "编组所选", frameSelection: "用框架包裹所选", ungroup: "取消编组", createComponent: "创建组件", createComponentSet: "创建组件集", createInstance: "创建实例", detachInstance: "分离实例", goToMainComponent: "转到主组件", addAutoLayout: "添加自动布局", useAsMask: "用作蒙版", removeMask: "移除蒙版", bringForward: "上移一层", bringToFront: "置于顶层", sendBackward: "下移一层", sendToBack: "置于底层", showHide: "显示/隐藏", lockUnlock: "锁定/解锁", flipHorizontal: "水平翻转", flipVertical: "垂直翻转", distributeHorizontal: "水平均匀分布", distributeVertical: "垂直均匀分布", unionSelection: "合并所选", subtractSelection: "减去所选", intersectSelection: "交集所选", excludeSelection: "排除所选", flattenSelection: "拼合", outlineText: "文字轮廓化", outlineStroke: "描边轮廓化", moveToPage: "移动到页面", setOpacity: "设置不透明度", zoomTo100: "缩放至 100%", zoomToFit: "缩放至适合", zoomToSelection: "缩放至所选", paletteAriaLabel: "命令面板", paletteDescription: "搜索并运行 Brivel Design 命令。", paletteSearchPlaceholder: "输入命令或搜索…", paletteSearchAriaLabel: "搜索命令", paletteNoCommands: "未找到命令。", paletteBack: "返回" },
  common: { close: '关闭', copyMessage: '复制消息', copied: '已复制！' },
  menu: { file: "文件", edit: "编辑", view: "视图", object: "对象", text: "文本", arrange: "排列", new: "新建", open: "打开…", openStorageWorkspace: "打开存储工作区…", importDesignTokens: "导入设计令牌", save: "保存", saveAs: "另存为…", exportSelection: "导出所选…", autosave: "自动保存到本地文件", closeTab: "关闭标签页", copy: "复制", cut: "剪切", paste: "粘贴", pasteToReplace: "粘贴并替换", renameSelection: "重命名所选…", moveToPage: "移动到页面", language: "语言", preferences: "偏好设置", settings: "设置…", rulers: "标尺", multiplayerCursors: "协作者光标", snapToGeometry: "吸附到几何图形", snapToObjects: "吸附到对象", snapToPixelGrid: "吸附到像素网格", profiler: "性能分析器", toggleUI: "显示/隐藏界面", theme: "主题", themeLight: "浅色", themeDark: "深色", themeAuto: "自动", zoomIn: "放大", zoomOut: "缩小", splitRight: "向右拆分", splitDown: "向下拆分", bold: "粗体", italic: "斜体", underline: "下划线", arrangeAlignLeft: "左对齐", arrangeAlignCenter: "水平居中", arrangeAlignRight: "右对齐", arrangeAlignTop: "顶部对齐", arrangeAlignMiddle: "垂直居中", arrangeAlignBottom: "底部对齐", exportSelectionAsPNG: "将所选导出为 PNG", exportSelectionAsSVG: "将所选导出为 SVG", exportSelectionAsPPTX: "将所选导出为 PPTX", exportSelectionAsFig: "将所选导出为 .fig" },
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
