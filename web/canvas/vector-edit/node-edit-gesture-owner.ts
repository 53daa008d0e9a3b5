// Vector node editing's presses, hover and drags on the canvas.
import { idleGestureOwner, type GestureOwner } from '../interaction/gesture-owner'

export const nodeEditGestureOwner: GestureOwner = idleGestureOwner
