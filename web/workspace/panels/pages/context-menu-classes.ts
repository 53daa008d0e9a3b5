// The look of the side panels' row context menus.
export const CONTEXT_MENU_CONTENT =
  'z-50 min-w-40 rounded-lg border border-border bg-panel p-1 text-xs text-surface shadow-popover outline-none data-[state=open]:animate-popover-in'

export const CONTEXT_MENU_ITEM =
  'flex h-7 cursor-default items-center rounded px-2 outline-none select-none data-[highlighted]:bg-accent data-[highlighted]:text-white data-[disabled]:pointer-events-none data-[disabled]:opacity-40'
