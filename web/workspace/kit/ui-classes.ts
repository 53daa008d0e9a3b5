/** Extra classes per slot that a caller passes to a kit component; they win over the component's own. */
export type UiClasses<Slot extends string> = Partial<Record<Slot, string>>
