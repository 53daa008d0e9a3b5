import { expectTypeOf, test } from 'vitest'
import type { FontManager } from '../fonts/font-manager'
import type { FontLoader } from './font-loader'

test('the application font manager is a font loader', () => {
  expectTypeOf<FontManager>().toMatchTypeOf<FontLoader>()
})
