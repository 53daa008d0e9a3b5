/**
 * Loads one font face for drawing: from the loaded fonts, the local or host fonts, the downloaded
 * font cache and the online catalogues in that order. Answers the face's bytes, or nothing when no
 * source has it; rejects with the signal's reason when aborted. The application's `fontManager`
 * is one.
 */
export interface FontLoader {
  loadFont(family: string, style?: string, characters?: string, signal?: AbortSignal): Promise<ArrayBuffer | undefined>
}
