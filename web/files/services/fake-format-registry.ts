import { AdapterFormatRegistry } from '../format-adapter-registry'

/** Tests use the real dispatch rules over adapters of their own. */
export class FakeFormatRegistry extends AdapterFormatRegistry {}
