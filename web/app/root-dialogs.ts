// The dialogs that the root mounts once beside the routed view: the settings dialog, the
// crash-recovery dialog, the library publishing dialog and the library update review dialog. They
// join here as each of them lands; until then nothing is rendered.
import { defineComponent } from 'vue'

export const RootDialogs = defineComponent({ name: 'RootDialogs', render: () => null })
