// Frame sizes by category, the de-duplicated list the preset select offers, and the preset of a frame's size.
export interface FramePreset {
  id: string
  name: string
  width: number
  height: number
}

export type FramePresetCategory = 'phone' | 'tablet' | 'desktop' | 'presentation' | 'watch' | 'paper' | 'socialMedia' | 'figmaCommunity' | 'archive'

const TABLE: Record<FramePresetCategory, string> = {
  phone:
    'iPhone 17 402x874; iPhone 16 & 17 Pro 402x874; iPhone 16 393x852; iPhone 16 & 17 Pro Max 440x956; iPhone 16 Plus 430x932; iPhone Air 420x912; ' +
    'iPhone 14 & 15 Pro Max 430x932; iPhone 14 & 15 Pro 393x852; iPhone 13 & 14 390x844; iPhone 14 Plus 428x926; Android Compact 412x917; Android Medium 700x840',
  tablet: 'iPad mini 8.3 744x1133; Surface Pro 8 1440x960; iPad Pro 11" 834x1194; iPad Pro 12.9" 1024x1366; Android Expanded 1280x800',
  desktop: 'MacBook Air 1280x832; MacBook Pro 14" 1512x982; MacBook Pro 16" 1728x1117; Desktop 1440x1024; Wireframe 1440x1024; TV 1280x720',
  presentation: 'Slide 16:9 1920x1080; Slide 4:3 1024x768',
  watch:
    'Apple Watch Series 10 42mm 187x223; Apple Watch Series 10 46mm 208x248; Apple Watch 41mm 176x215; Apple Watch 45mm 198x242; ' +
    'Apple Watch 44mm 184x224; Apple Watch 40mm 162x197',
  paper: 'A4 595x842; A5 420x595; A6 297x420; Letter 612x792; Tabloid 792x1224',
  socialMedia:
    'Twitter post 1200x675; Twitter header 1500x500; Facebook post 1200x630; Facebook cover 820x312; Instagram post 1080x1350; ' +
    'Instagram story 1080x1920; Dribbble shot 400x300; Dribbble shot HD 800x600; LinkedIn cover 1584x396',
  figmaCommunity: 'Plugin icon 128x128; Profile banner 1680x240; Plugin / file cover 1920x1080',
  archive:
    'iPhone 13 mini 375x812; iPhone SE 320x568; iPhone 13 Pro Max 428x926; iPhone 13 / 13 Pro 390x844; iPhone 11 Pro Max 414x896; ' +
    'iPhone 11 Pro / X 375x812; iPhone 8 Plus 414x736; iPhone 8 375x667; Android Small 360x640; Android Large 360x800; Google Pixel 2 411x731; ' +
    'Google Pixel 2 XL 411x823; iPad mini 5 768x1024; Surface Pro 4 1368x912; MacBook 1152x700; MacBook Pro 1440x900; Surface Book 1500x1000; ' +
    'Apple Watch 42mm 156x195; Apple Watch 38mm 136x170; iMac 1280x720; Macintosh 128k 512x342',
}

/** "iPad Pro 12.9"" → "ipad-pro-12-9", "Apple Watch Series 10 42mm" → "apple-watch-series-10-42". */
const presetId = (name: string) =>
  name
    .toLowerCase()
    .replace(/(\d)mm\b/gu, '$1')
    .replace(/[^a-z0-9]+/gu, '-')
    .replace(/^-|-$/gu, '')

function parse(entries: string): FramePreset[] {
  return entries.split('; ').map((entry) => {
    const match = /^(.*) (\d+)x(\d+)$/u.exec(entry)
    if (!match) throw new Error(`Malformed frame preset: ${entry}`)
    const name = match[1] as string
    return { id: presetId(name), name, width: Number(match[2]), height: Number(match[3]) }
  })
}

export const FRAME_PRESET_CATEGORIES: readonly { category: FramePresetCategory; presets: readonly FramePreset[] }[] = (
  Object.keys(TABLE) as FramePresetCategory[]
).map((category) => ({ category, presets: parse(TABLE[category]) }))

/** The first preset of each size, in order; categories left empty are dropped. */
export const UNIQUE_FRAME_PRESETS = (() => {
  const seen = new Set<string>()
  return FRAME_PRESET_CATEGORIES.map(({ category, presets }) => ({
    category,
    presets: presets.filter((preset) => {
      const size = `${preset.width}x${preset.height}`
      if (seen.has(size)) return false
      seen.add(size)
      return true
    }),
  })).filter((group) => group.presets.length > 0)
})()

const UNIQUE = UNIQUE_FRAME_PRESETS.flatMap((group) => group.presets)

/** Of the presets of exactly the frame's size, the one named like the frame, else the first; null for none. */
export function matchFramePreset(width: number, height: number, name: string): FramePreset | null {
  const sized = UNIQUE.filter((preset) => preset.width === width && preset.height === height)
  return sized.find((preset) => preset.name === name) ?? sized[0] ?? null
}

export const framePresetById = (id: string) => UNIQUE.find((preset) => preset.id === id) ?? null
