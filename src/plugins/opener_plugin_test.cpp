/*
 * Runs `url_in_scope` under the scopes that the built-in policy gives window "main" for
 * `open_url`, once for each row of a table. A row holds a URL and either the exact text to come
 * back or null for a refusal, whose error text is compared in full. The policy's patterns and the
 * matching code are thus tested together, and a change to either can fail a row.
 */
#include "plugins/opener_plugin.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

struct UrlCase {
  const char* url;
  const char* opened;  // null when refused
};

class OpenerScope : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenerScope, OpensOnlyWebMailAndTelephoneLinks) {
  const auto policy = make_permission_policy();
  const auto scopes = PolicyChecker(policy).check("plugin:opener|open_url", "main").value();
  const auto result = url_in_scope(scopes, GetParam().url);
  if (GetParam().opened) {
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result.value(), GetParam().opened);
  } else {
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), std::string("Not allowed to open url ") + GetParam().url);
  }
}

// The "HTTP" row comes back with a lower-case scheme, so the result can differ from the input.
INSTANTIATE_TEST_SUITE_P(Cases, OpenerScope,
                         testing::Values(UrlCase{"https://example.com/a?b=1", "https://example.com/a?b=1"},
                                         UrlCase{"HTTP://example.com", "http://example.com"},
                                         UrlCase{"mailto:team@example.com", "mailto:team@example.com"},
                                         UrlCase{"tel:+441234", "tel:+441234"},
                                         UrlCase{"file:///etc/passwd", nullptr},
                                         UrlCase{"javascript:alert(1)", nullptr},
                                         UrlCase{"data:text/html,hi", nullptr},
                                         UrlCase{"https://example.com/a b", nullptr},
                                         UrlCase{"https://example.com/\n", nullptr},
                                         UrlCase{"example.com", nullptr}, UrlCase{"", nullptr}));

}  // namespace
}  // namespace brivel
