// A bare page for the browser tests of .fig writing: it exposes the opener and the writer.
import { buildFigFile } from '../../../web/files/fig/build-fig-file'
import { openFigArchive } from '../../../web/files/fig/open-fig-archive'

const harness = { openFigArchive, buildFigFile }
export type FigWriteHarness = typeof harness

Object.assign(window, harness)
document.body.dataset.ready = 'true'
