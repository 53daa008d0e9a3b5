import { defineMessages, params } from '../catalogue'

export const fontsMessages = defineMessages('fonts', {
  issueFound: '1 font face is unavailable or substituted',
  issuesFound: params('{count} font faces are unavailable or substituted'),
  selectAffectedLayers: 'Select layers',
  retry: 'Retry fonts',
  retrying: 'Retrying…',
  expandIssues: 'Show font issues',
  collapseIssues: 'Hide font issues',
  noSubstitute: 'no substitute available',
  affectedLayer: '1 affected layer',
  affectedLayerCount: params('{count} affected layers'),
})
