// The families tried on the machine and fetched online when a script needs a fallback.
import type { FallbackScript } from './scripts'

export interface FallbackSpec {
  script: FallbackScript
  localFamilies: readonly string[]
  remoteFamilies: readonly string[]
}

type Platform = 'mac' | 'windows' | 'linux'

export function platformOf(userAgent?: string | null): Platform {
  if (userAgent?.includes('Mac')) return 'mac'
  if (userAgent?.includes('Windows')) return 'windows'
  return 'linux'
}

const ARABIC_LOCAL = ['Noto Naskh Arabic', 'Noto Sans Arabic', 'Geeza Pro', 'Arial', 'Tahoma', 'Amiri']

const TABLE: Record<FallbackScript, { local: Record<Platform, readonly string[]>; remote: readonly string[] }> = {
  cjk: {
    local: {
      mac: ['PingFang SC', 'PingFang TC', 'Hiragino Sans', 'Apple SD Gothic Neo', 'Heiti SC', 'Heiti TC'],
      windows: ['Microsoft YaHei', 'Microsoft YaHei UI', 'Microsoft JhengHei', 'Yu Gothic', 'Malgun Gothic', 'SimHei', 'SimSun'],
      linux: ['Noto Sans CJK SC', 'Noto Sans CJK TC', 'Noto Sans CJK JP', 'Noto Sans CJK KR', 'WenQuanYi Micro Hei', 'Droid Sans Fallback'],
    },
    remote: ['Noto Sans SC', 'Noto Sans TC', 'Noto Sans JP', 'Noto Sans KR'],
  },
  'cjk-sc': {
    local: {
      mac: ['PingFang SC', 'Heiti SC', 'PingFang TC', 'Hiragino Sans'],
      windows: ['Microsoft YaHei', 'Microsoft YaHei UI', 'SimHei', 'SimSun'],
      linux: ['Noto Sans CJK SC', 'WenQuanYi Micro Hei', 'Droid Sans Fallback'],
    },
    remote: ['Noto Sans SC'],
  },
  'cjk-tc': {
    local: {
      mac: ['PingFang TC', 'Heiti TC', 'PingFang SC', 'Hiragino Sans'],
      windows: ['Microsoft JhengHei', 'Microsoft YaHei', 'Microsoft YaHei UI', 'SimSun'],
      linux: ['Noto Sans CJK TC', 'Noto Sans CJK SC', 'Droid Sans Fallback'],
    },
    remote: ['Noto Sans TC', 'Noto Sans SC'],
  },
  'cjk-jp': {
    local: {
      mac: ['Hiragino Sans', 'PingFang SC', 'PingFang TC'],
      windows: ['Yu Gothic', 'Microsoft YaHei', 'Microsoft JhengHei'],
      linux: ['Noto Sans CJK JP', 'Noto Sans CJK SC', 'Droid Sans Fallback'],
    },
    remote: ['Noto Sans JP', 'Noto Sans SC'],
  },
  'cjk-kr': {
    local: {
      mac: ['Apple SD Gothic Neo', 'PingFang SC', 'Hiragino Sans'],
      windows: ['Malgun Gothic', 'Microsoft YaHei', 'Yu Gothic'],
      linux: ['Noto Sans CJK KR', 'Noto Sans CJK SC', 'Droid Sans Fallback'],
    },
    remote: ['Noto Sans KR', 'Noto Sans SC'],
  },
  arabic: {
    local: { mac: ARABIC_LOCAL, windows: ARABIC_LOCAL, linux: ARABIC_LOCAL },
    remote: ['Noto Naskh Arabic', 'Noto Sans Arabic'],
  },
}

export function fallbackSpec(script: FallbackScript, userAgent?: string | null): FallbackSpec {
  const row = TABLE[script]
  return { script, localFamilies: row.local[platformOf(userAgent)], remoteFamilies: row.remote }
}
