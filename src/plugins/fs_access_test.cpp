/*
 * Exercises allowed_path with the policy from make_permission_policy, against a throwaway home
 * folder. SetUp lays out visible files, hidden files and two links; check then fetches the scopes
 * of one command and resolves a path under them. The parameterised cases vary command and path
 * together, while the single tests cover the run-time folder, grants, base folders and removal.
 * Grants do not leak between tests, because gtest builds a new fixture object for each one.
 */
#include "plugins/fs_access.hpp"

#include <gtest/gtest.h>

#include "plugins/plugin_test_support.hpp"

namespace brivel {
namespace {

namespace fs = std::filesystem;
using testing_support::TemporaryFolder;
using testing_support::write_text;

// A home folder with documents, hidden folders, links and the connection file's places.
class FsAccess : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path home = root.path() / "home";
    // The run folder lies beside home, not in it, so a pattern for home cannot be what admits a
    // path there.
    variables = {home.string(), (home / ".local/share").string(),
                 (home / ".local/share/app.brivel.design").string(), (root.path() / "run").string()};
    write_text(home / "Designs/poster.fig", "x");
    write_text(home / ".secret/keys.fig", "x");
    write_text(home / "Designs/.drafts/old.fig", "x");
    // Both links have visible names but lead into .secret, so a check of the given name alone
    // would admit them; only resolving the link shows the hidden target.
    fs::create_symlink(home / ".secret/keys.fig", home / "Designs/shortcut.fig");
    fs::create_symlink(home / ".secret", home / "Designs/secret-folder");
  }

  // Last links are followed here, since LastLink is left at its default. A key without scopes is
  // reported by name before the scopes are used.
  Result<fs::path, std::string> check(const char* key, const std::string& path,
                                      std::optional<std::string> base = std::nullopt) {
    const auto scopes = PolicyChecker(policy).check(key, "main");
    EXPECT_TRUE(scopes) << key;
    return allowed_path(scopes.value(), granted, variables, path, base);
  }
  std::string home() const { return variables.home; }

  TemporaryFolder root;
  PathVariables variables;
  PermissionPolicy policy = make_permission_policy();
  FsScope granted;
};

struct AccessCase {
  const char* name;
  const char* key;
  const char* path;  // under the temporary home
  bool allowed;
};

class FsAccessCase : public FsAccess, public testing::WithParamInterface<AccessCase> {};

TEST_P(FsAccessCase, MatchesTheScopes) {
  const auto& param = GetParam();
  const std::string path = home() + "/" + param.path;
  const auto result = check(param.key, path);
  EXPECT_EQ(result.ok(), param.allowed) << path;
  // The refusal names the joined path with its dots folded but its links left alone:
  // Designs/../.secret/keys.fig is reported as .secret/keys.fig under home, while
  // Designs/shortcut.fig keeps its own name. The second condition keeps error() from being read
  // when a path was admitted against expectation.
  if (!param.allowed && !result) {
    EXPECT_EQ(result.error(), "forbidden path: " + fs::path(path).lexically_normal().string());
  }
}

// Some cases differ in one point only. poster.fig is admitted for read_file but not for
// read_text_file, and the app's data folder may be written but not watched, so the command's own
// scopes decide. new.fig is admitted although it does not exist, since the match is on the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, FsAccessCase,
    testing::Values(AccessCase{"document", "plugin:fs|read_file", "Designs/poster.fig", true},
                    AccessCase{"new_document", "plugin:fs|write_file", "Designs/new.fig", true},
                    AccessCase{"hidden_folder", "plugin:fs|read_file", ".secret/keys.fig", false},
                    AccessCase{"hidden_subfolder", "plugin:fs|write_file", "Designs/.drafts/old.fig", false},
                    AccessCase{"link_into_hidden_folder", "plugin:fs|read_file", "Designs/shortcut.fig", false},
                    AccessCase{"through_linked_hidden_folder", "plugin:fs|stat", "Designs/secret-folder/keys.fig",
                               false},
                    AccessCase{"dot_dot_into_hidden_folder", "plugin:fs|read_file", "Designs/../.secret/keys.fig",
                               false},
                    AccessCase{"app_data", "plugin:fs|write_file", ".local/share/app.brivel.design/cache/v1/f", true},
                    AccessCase{"app_data_folder", "plugin:fs|mkdir", ".local/share/app.brivel.design", true},
                    AccessCase{"other_app_data", "plugin:fs|write_file", ".local/share/other/f", false},
                    AccessCase{"watch_hidden", "plugin:fs|watch", ".local/share/app.brivel.design/x", false},
                    AccessCase{"connection_file_dot_folder", "plugin:fs|read_text_file", ".brivel-design/mcp.json",
                               true},
                    AccessCase{"connection_file_any_case", "plugin:fs|exists", ".Brivel-Design/MCP.JSON", true},
                    AccessCase{"connection_file_application_support", "plugin:fs|read_text_file",
                               "Library/Application Support/ZavezaDudove/mcp.json", true},
                    AccessCase{"connection_file_local_data", "plugin:fs|exists", ".local/share/ZavezaDudove/mcp.json",
                               true},
                    AccessCase{"other_file_beside_connection_file", "plugin:fs|read_text_file",
                               ".brivel-design/settings.json", false},
                    AccessCase{"document_as_text", "plugin:fs|read_text_file", "Designs/poster.fig", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FsAccess, AdmitsTheRuntimeConnectionFile) {
  EXPECT_TRUE(check("plugin:fs|read_text_file", variables.runtime.value() + "/brivel-design/mcp.json"));
  EXPECT_FALSE(check("plugin:fs|read_text_file", variables.runtime.value() + "/other/mcp.json"));
}

TEST_F(FsAccess, AdmitsPicksAndQueuedFilesWhateverTheScopesSay) {
  const std::string saved = home() + "/.secret/saved.fig";
  // The refusal comes first to prove that the later success is due to the grant and not to the
  // scopes.
  ASSERT_FALSE(check("plugin:fs|write_file", saved));
  ASSERT_TRUE(granted.allow_file(saved));  // picked in the save dialog; it does not exist yet
  EXPECT_TRUE(check("plugin:fs|write_file", saved));
  EXPECT_TRUE(check("plugin:fs|read_text_file", saved));
  EXPECT_FALSE(check("plugin:fs|write_file", home() + "/.secret/other.fig"));

  ASSERT_TRUE(granted.allow_directory(home() + "/Designs/.drafts"));  // a folder picked in the open dialog
  EXPECT_TRUE(check("plugin:fs|read_file", home() + "/Designs/.drafts/old.fig"));
  // .draftsmen begins with the letters of the granted .drafts but is another folder: whole path
  // parts are compared, not text prefixes.
  EXPECT_FALSE(check("plugin:fs|read_file", home() + "/Designs/.draftsmen/a.fig"));
}

TEST_F(FsAccess, JoinsBaseFoldersAndRefusesRelativePaths) {
  const auto cache = check("plugin:fs|write_file", "cache/v1/f", "AppLocalData");
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache.value(), fs::path(variables.app_local_data) / "cache/v1/f");
  EXPECT_EQ(check("plugin:fs|read_file", "Designs/poster.fig").error(), "path must be absolute: Designs/poster.fig");
  EXPECT_EQ(check("plugin:fs|read_file", "x", "Temp").error(), "unknown base folder: Temp");
  // The explicit length 8 keeps the NUL byte and the b after it; built from the literal alone, the
  // string would end at /tmp/a.
  EXPECT_FALSE(check("plugin:fs|read_file", std::string("/tmp/a\0b", 8)));
}

// Calls allowed_path directly because check follows the last link. Followed, shortcut.fig would
// resolve to .secret/keys.fig, and a removal would concern the target instead of the link.
TEST_F(FsAccess, RemovalNamesTheLinkNotItsTarget) {
  const auto scopes = PolicyChecker(policy).check("plugin:fs|remove", "main");
  const auto link = allowed_path(scopes.value(), granted, variables, home() + "/Designs/shortcut.fig", std::nullopt,
                                 LastLink::Keep);
  ASSERT_TRUE(link);
  EXPECT_EQ(link.value(), fs::path(home()) / "Designs/shortcut.fig");
}

}  // namespace
}  // namespace brivel
