import { Download, Eye, File, FolderOpen, Layers2, Pencil, Redo2, Save, Settings, Type, Undo2, ZoomIn, ZoomOut } from 'lucide-vue-next'
import type { Component } from 'vue'
import type { PaletteIconName } from './app-menu-model'

export const PALETTE_ICONS: Readonly<Record<PaletteIconName, Component>> = {
  download: Download,
  eye: Eye,
  file: File,
  'folder-open': FolderOpen,
  layers: Layers2,
  pencil: Pencil,
  redo: Redo2,
  save: Save,
  settings: Settings,
  type: Type,
  undo: Undo2,
  'zoom-in': ZoomIn,
  'zoom-out': ZoomOut,
}
