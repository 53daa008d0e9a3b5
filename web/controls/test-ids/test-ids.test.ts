// @vitest-environment happy-dom
import { expect, it } from 'vitest'
import { cursorForTool } from '../toolbar/tool-cursors'
import { activeKeyForTool } from '../toolbar/use-toolbar-categories'
import { acpPermissionOptionTestId, testId, toolbarFlyoutItemTestId, toolbarFlyoutTestId, toolbarToolTestId, variablesAddTestId } from './test-ids'

it.each([
  [toolbarToolTestId('RECTANGLE', true), 'mobile-toolbar-tool-rectangle'],
  [toolbarToolTestId('PEN'), 'toolbar-tool-pen'],
  [toolbarFlyoutTestId('FRAME', false), 'toolbar-flyout-frame'],
  [toolbarFlyoutItemTestId('ELLIPSE', true), 'mobile-toolbar-flyout-item-ellipse'],
  [variablesAddTestId('COLOR'), 'variables-add-color'],
  [acpPermissionOptionTestId('allow_once'), 'acp-permission-option-allow_once'],
])('%s', (built, expected) => {
  expect(built).toBe(expected)
})

it('the directive sets the attribute and removes it for an empty value', () => {
  const element = document.createElement('button')
  testId.mounted(element, { value: 'toolbar-tool-pen' } as never)
  expect(element.getAttribute('data-test-id')).toBe('toolbar-tool-pen')
  testId.updated(element, { value: '' } as never)
  expect(element.hasAttribute('data-test-id')).toBe(false)
})

it.each([
  ['HAND', undefined, 'grab'],
  ['HAND', 'grabbing', 'grabbing'],
  ['TEXT', null, 'text'],
  ['COMMENT', undefined, 'default'],
])('the cursor of %s (override %s) is %s', (tool, override, expected) => {
  expect(cursorForTool(tool, override)).toBe(expected)
})

it('a shape entry shows the last shape chosen while another tool is active', () => {
  const shapes = { key: 'RECTANGLE', flyout: ['RECTANGLE', 'ELLIPSE', 'POLYGON'] }
  expect(activeKeyForTool(shapes, 'PEN', { RECTANGLE: 'ELLIPSE' })).toBe('ELLIPSE')
  expect(activeKeyForTool(shapes, 'POLYGON', { RECTANGLE: 'ELLIPSE' })).toBe('POLYGON')
})
