// Where the build finds each built-in font: Debian's packages (see tools/deps.sh).
export const BUILTIN_FONT_FILES: ReadonlyMap<string, { file: string; debianPackage: string }> = new Map([
  ['/Inter-Regular.ttf', { file: '/usr/share/fonts/opentype/inter/Inter-Regular.otf', debianPackage: 'fonts-inter' }],
  ['/Inter-Medium.ttf', { file: '/usr/share/fonts/opentype/inter/Inter-Medium.otf', debianPackage: 'fonts-inter' }],
  ['/Inter-SemiBold.ttf', { file: '/usr/share/fonts/opentype/inter/Inter-SemiBold.otf', debianPackage: 'fonts-inter' }],
  ['/Inter-Bold.ttf', { file: '/usr/share/fonts/opentype/inter/Inter-Bold.otf', debianPackage: 'fonts-inter' }],
  ['/Inter-ExtraBold.ttf', { file: '/usr/share/fonts/opentype/inter/Inter-ExtraBold.otf', debianPackage: 'fonts-inter' }],
  ['/NotoNaskhArabic-Regular.ttf', { file: '/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf', debianPackage: 'fonts-noto-core' }],
])
