// Starts the application once the legacy storage keys have moved (see main.ts).
import { createHead } from '@unhead/vue/client'
import { createApp } from 'vue'
import '../workspace/styles/app.css'
import App from './App.vue'
import './automation-handle'
import '../platform/settings/url-switches'
import { guardPageAgainstFileDrops } from '../canvas/drops/page-drop-guard'
import { initFonts } from './frame-seams'
import { registerOfflineWorker } from './offline-worker'
import { createAppRouter } from './router'
import { toast } from './toasts/toast-queue'

export function bootApplication(): void {
  // Font loading runs on in the background; a failure reaches the global error capture.
  void initFonts()
  // Files dropped outside any drop target (the home screen, the panels) never replace the application.
  guardPageAgainstFileDrops()
  const app = createApp(App).use(createAppRouter()).use(createHead())
  // Errors caught by the framework inside components would otherwise only reach the console.
  app.config.errorHandler = (error) => {
    console.error(error)
    toast.reportError(error)
  }
  app.mount('#app')
  if (import.meta.env.PROD) registerOfflineWorker()
}
