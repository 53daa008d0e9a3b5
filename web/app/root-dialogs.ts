// The dialogs that the root mounts once beside the routed view: the settings dialog, the
// crash-recovery dialog, the library publishing dialog and the library update review dialog join
// here as each of them lands; the unsaved-changes question is here already.
import { defineComponent, h } from 'vue'
import UnsavedChangesDialog from './UnsavedChangesDialog.vue'

export const RootDialogs = defineComponent({ name: 'RootDialogs', render: () => h(UnsavedChangesDialog) })
