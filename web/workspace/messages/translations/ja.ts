import type { LocaleTranslations } from '../translation-types'

export default {
  commands: { undo: "元に戻す", redo: "やり直す", selectAll: "すべて選択", selectInverse: "選択を反転", duplicate: "複製", delete: "削除", groupSelection: "選択範囲をグループ化", frameSelection: "選択範囲をフレーム化", ungroup: "グループ解除", createComponent: "コンポーネントを作成", createComponentSet: "コンポーネントセットを作成", createInstance: "インスタンスを作成", detachInstance: "インスタンスを切り離す", goToMainComponent: "メインコンポーネントへ移動", addAutoLayout: "オートレイアウトを追加", useAsMask: "マスクとして使用", removeMask: "マスクを解除", bringForward: "前面へ", bringToFront: "最前面へ", sendBackward: "背面へ", sendToBack: "最背面へ", showHide: "表示/非表示", lockUnlock: "ロック/ロック解除", flipHorizontal: "水平方向に反転", flipVertical: "垂直方向に反転", distributeHorizontal: "水平方向の間隔を均等にする", distributeVertical: "垂直方向の間隔を均等にする", unionSelection: "選択範囲を合体", subtractSelection: "選択範囲を前面で型抜き", intersectSelection: "選択範囲を交差", excludeSelection: "選択範囲を中マド", flattenSelection: "平坦化", outlineText: "テキストのアウトライン化", outlineStroke: "線のアウトライン化", moveToPage: "ページへ移動", setOpacity: "不透明度を設定", zoomTo100: "100%にズーム", zoomToFit: "全体表示", zoomToSelection: "選択範囲にズーム", paletteAriaLabel: "コマンドパレット", paletteDescription: "Brivel Design のコマンドを検索して実行します。", paletteSearchPlaceholder: "コマンドを入力または検索…", paletteSearchAriaLabel: "コマンドを検索", paletteNoCommands: "コマンドが見つかりません。", paletteBack: "戻る" },
  common: { close: '閉じる', copyMessage: 'メッセージをコピー', copied: 'コピーしました' },
  menu: { file: "ファイル", edit: "編集", view: "表示", object: "オブジェクト", text: "テキスト", arrange: "配置", new: "新規", open: "開く…", openStorageWorkspace: "ストレージワークスペースを開く…", importDesignTokens: "デザイントークンを読み込む", save: "保存", saveAs: "名前を付けて保存…", exportSelection: "選択範囲を書き出す…", autosave: "ローカルファイルに自動保存", closeTab: "タブを閉じる", copy: "コピー", cut: "カット", paste: "ペースト", pasteToReplace: "置き換えてペースト", renameSelection: "選択範囲の名前を変更…", moveToPage: "ページへ移動", language: "言語", preferences: "環境設定", settings: "設定…", rulers: "定規", multiplayerCursors: "共同編集者のカーソル", snapToGeometry: "ジオメトリにスナップ", snapToObjects: "オブジェクトにスナップ", snapToPixelGrid: "ピクセルグリッドにスナップ", profiler: "パフォーマンスプロファイラー", toggleUI: "UIの表示切替", theme: "テーマ", themeLight: "ライト", themeDark: "ダーク", themeAuto: "自動", zoomIn: "ズームイン", zoomOut: "ズームアウト", splitRight: "右に分割", splitDown: "下に分割", bold: "太字", italic: "斜体", underline: "下線", arrangeAlignLeft: "左揃え", arrangeAlignCenter: "中央揃え", arrangeAlignRight: "右揃え", arrangeAlignTop: "上揃え", arrangeAlignMiddle: "上下中央揃え", arrangeAlignBottom: "下揃え", exportSelectionAsPNG: "選択範囲をPNGで書き出す", exportSelectionAsSVG: "選択範囲をSVGで書き出す", exportSelectionAsPPTX: "選択範囲をPPTXで書き出す", exportSelectionAsFig: "選択範囲を.figで書き出す" },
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
