// The dialogs that the root mounts once beside the routed view: the settings dialog, the
// crash-recovery dialog, the library publishing dialog and the library update review dialog join
// here as each of them lands; the unsaved-changes question is here already.
import { defineComponent, h } from 'vue'
import RecoveryDialog from './RecoveryDialog.vue'
import SettingsDialog from './settings/SettingsDialog.vue'
import UnsavedChangesDialog from './UnsavedChangesDialog.vue'
import PublishLibraryDialog from '../workspace/panels/libraries/PublishLibraryDialog.vue'
import LibraryUpdateReviewDialog from '../workspace/library-review/LibraryUpdateReviewDialog.vue'
import { installHomeServices } from './home-services-assembly'
import { installPanelServices } from './panel-services-assembly'

// Before any panel mounts: the panels in the routed view ask for the catalogue when they mount.
installPanelServices()
installHomeServices()

export const RootDialogs = defineComponent({ name: 'RootDialogs', render: () => [h(UnsavedChangesDialog), h(SettingsDialog), h(RecoveryDialog), h(PublishLibraryDialog), h(LibraryUpdateReviewDialog)] })
