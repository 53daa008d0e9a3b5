/*
 * Runs the navigation rule over a table of addresses, first those that must load and then those
 * that must be refused.
 */
#include "shell/navigation_policy.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(NavigationPolicy, OnlyTheAppOriginAndItsOwnFrameDocumentsLoad) {
  // The refused entries include near misses: a host that merely begins like the app's, another
  // host under the same scheme, a blob of a foreign origin and an `about:` page other than the two
  // admitted.
  const std::pair<const char*, bool> cases[] = {
      {"app://localhost/index.html", true},
      {"app://localhost/demo", true},
      {"app://localhost", true},
      {"blob:app://localhost/5f1c", true},
      {"about:blank", true},
      {"about:srcdoc", true},
      {"app://localhost.evil/", false},
      {"app://other/index.html", false},
      {"https://example.invalid/", false},
      {"http://localhost:5173/", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<p>x</p>", false},
      {"blob:https://example.invalid/1", false},
      {"javascript:alert(1)", false},
      {"about:config", false},
  };
  for (const auto& [uri, allowed] : cases) EXPECT_EQ(navigation_allowed(uri), allowed) << uri;
}

}  // namespace
}  // namespace brivel
