import { defineMessages } from '../catalogue'

export const canvasPopoversMessages = defineMessages('canvasPopovers', {
  layerName: 'Layer name',
  paddingTop: 'Top padding',
  paddingRight: 'Right padding',
  paddingBottom: 'Bottom padding',
  paddingLeft: 'Left padding',
})
