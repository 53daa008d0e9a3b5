// Which library dialog is open: the publish dialog and the review of an update are opened from the
// library manager, the design panel and the update action alike, and mounted once by the root.
import { ref, shallowRef } from 'vue'

export interface ReviewTarget {
  libraryId: string
  assetKey: string
  instanceIds: readonly string[]
  initialInstanceId: string
}

export const publishDialogOpen = ref(false)

/** The update under review; null closes the review dialog. */
export const reviewTarget = shallowRef<ReviewTarget | null>(null)

export function openLibraryReview(target: ReviewTarget): void {
  reviewTarget.value = target
}
