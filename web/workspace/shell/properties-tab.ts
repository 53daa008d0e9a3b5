// The selected tab of the properties panel, shared with the assistant, which opens "ai" itself.
import { ref } from 'vue'

export type PropertiesTab = 'design' | 'code' | 'ai'

export const propertiesTab = ref<PropertiesTab>('design')
