// The drag data types the canvas accepts.

/** A component dragged from the assets list; its value is the component's node id. */
export const COMPONENT_DRAG_TYPE = 'application/x-briveldesign-component'
export const FILES_DRAG_TYPE = 'Files'

export const acceptsDrag = (types: readonly string[]): boolean => types.includes(COMPONENT_DRAG_TYPE) || types.includes(FILES_DRAG_TYPE)
