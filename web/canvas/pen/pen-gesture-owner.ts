// The pen tool's presses, hover and drags on the canvas.
import { idleGestureOwner, type GestureOwner } from '../interaction/gesture-owner'

export const penGestureOwner: GestureOwner = idleGestureOwner
