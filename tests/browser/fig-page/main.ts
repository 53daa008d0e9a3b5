// A bare page for the browser tests of .fig opening: it exposes the opener and page building.
import { openFigArchive } from '../../../web/files/fig/open-fig-archive'
import { buildFigPagesInSlices, populateFigPages } from '../../../web/files/fig/populate-fig-pages'
import { FIG_SESSION_EVENT } from '../../../web/files/fig/fig-session-events'
import { disposeFigSession } from '../../../web/files/fig/fig-session'
import { getOriginalFigBytes } from '../../../web/files/fig/opened-bytes'
import { findCoverPage } from '../../../web/model/graph/tree/cover-page'

const harness = { openFigArchive, populateFigPages, buildFigPagesInSlices, disposeFigSession, getOriginalFigBytes, findCoverPage, FIG_SESSION_EVENT }
export type FigHarness = typeof harness

Object.assign(window, harness)
document.body.dataset.ready = 'true'
