// Where the web view may navigate. WebKit asks the same question for the top frame and for
// subframes without saying which, so the rule admits the app origin plus the documents frames of
// the app itself are made of (about:blank, about:srcdoc, blobs of the app origin) and nothing else:
// no remote page, file or data URL ever loads, and none of those documents gets the bridge.
#pragma once

#include <string_view>

namespace brivel {

bool navigation_allowed(std::string_view uri);

}  // namespace brivel
