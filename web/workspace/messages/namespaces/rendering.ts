import { defineMessages } from '../catalogue'

export const renderingMessages = defineMessages('rendering', {
  title: 'Rendering',
  description: 'Choose how Brivel Design presents large canvases.',
  tiledCanvas: 'Progressive tiled canvas rendering',
  tiledCanvasDescription: 'Updates large canvases in bounded tiles while navigating. Experimental; reload required.',
  overrideNote: 'The current session renderer is controlled by a URL override. Your saved preference applies when the override is removed.',
  reloadNote: 'Reload Brivel Design to apply this change.',
})
