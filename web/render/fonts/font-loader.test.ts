import { expectTypeOf, test } from 'vitest'
import type { FontManager } from './font-manager'
import type { FontLoader } from '../../model/editor/services/font-loader'

test('the application font manager is a font loader', () => {
  expectTypeOf<FontManager>().toMatchTypeOf<FontLoader>()
})
