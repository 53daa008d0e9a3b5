/*
 * Checks how request paths turn into asset keys, using a small fixed set of keys in place of the
 * embedded table. The parameterised cases cover requests that find something, be it the file
 * itself, a page beside it or the application page. The two single tests use a lookup that finds
 * nothing, which brings out the error text and the first key asked for.
 */
#include "shell/asset_resolver.hpp"

#include <gtest/gtest.h>

#include <set>

namespace brivel {
namespace {

// `std::less<>` lets `contains` take a `string_view` without building a string for it.
const std::set<std::string, std::less<>> kTable = {
    "/index.html", "/assets/app-1a2b.js", "/docs/guide.html", "/docs/index.html", "/a b.md", "/caf\xC3\xA9.png",
};

struct Case {
  const char* request;
  const char* served;
};

// GoogleTest finds this overload by the argument's type and prints the request in its messages.
void PrintTo(const Case& c, std::ostream* out) {
  *out << "'" << c.request << "'";
}

class ResolveAsset : public testing::TestWithParam<Case> {};

TEST_P(ResolveAsset, ServesTheRecordOrThePage) {
  const auto result = resolve_asset(GetParam().request, [](std::string_view key) { return kTable.contains(key); });
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value(), GetParam().served);
}

// "/docs" tries "/docs" and "/docs.html" before it matches "/docs/index.html". "//index.html"
// loses only one slash, so its first candidate is "//index.html", which is not a key, and the
// application page answers.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveAsset,
    testing::Values(Case{"/", "/index.html"}, Case{"", "/index.html"}, Case{"/demo", "/index.html"},
                    Case{"/demo/", "/index.html"}, Case{"/assets/app-1a2b.js", "/assets/app-1a2b.js"},
                    Case{"/assets/app-1a2b.js/", "/assets/app-1a2b.js"}, Case{"/docs/guide", "/docs/guide.html"},
                    Case{"/docs", "/docs/index.html"}, Case{"/docs/", "/docs/index.html"}, Case{"/a%20b.md", "/a b.md"},
                    Case{"/caf%C3%A9.png", "/caf\xC3\xA9.png"}, Case{"/caf%E9.png", "/index.html"},
                    Case{"//index.html", "/index.html"}));

TEST(ResolveAsset, WithoutTheApplicationPageAMissingAssetIsNotFound) {
  const auto result = resolve_asset("/missing%20file.js/", [](std::string_view) { return false; });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "asset not found: missing file.js");
}

TEST(ResolveAsset, UndecodableBytesBecomeTheReplacementCharacter) {
  std::string asked;
  const auto result = resolve_asset("/caf%E9.png", [&](std::string_view key) {
    // Keeps only the first candidate, the exact path; the later ones are fallbacks.
    if (asked.empty()) asked = key;
    return false;
  });
  EXPECT_EQ(asked, "/caf\xEF\xBF\xBD.png");
  EXPECT_EQ(result.error(), "asset not found: caf\xEF\xBF\xBD.png");
}

}  // namespace
}  // namespace brivel
