// Needs a display (run under xvfb-run); skipped without one.
#include "plugins/clipboard_plugin.hpp"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>

#include "plugins/fake_app_handle.hpp"
#include "plugins/plugin_test_support.hpp"
#include "plugins/plugins.hpp"

namespace brivel {
namespace {

using nlohmann::json;
using testing_support::call;

class ClipboardPlugin : public testing::Test {
 protected:
  void SetUp() override {
    // gtk_init_check returns false when no display can be opened, where gtk_init would end the
    // process. GTEST_SKIP leaves SetUp at once, and the test body then does not run.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    register_plugins(registry);
  }

  // Runs one command and unwraps its JSON answer. A failed command comes back as null, the same
  // value as an empty clipboard, so the EXPECT_TRUE is what tells the two apart: it has already
  // marked the test as failed.
  json value(std::string_view command, json args = json::object()) {
    const auto result = call(registry, app, command, std::move(args));
    EXPECT_TRUE(result) << command;
    return result ? std::get<json>(result.value()) : json();
  }

  CommandRegistry registry;
  FakeAppHandle app;
};

TEST_F(ClipboardPlugin, ReadsBackTheHtmlItWrote) {
  // Quotes, an HTML comment inside an attribute and a non-ASCII letter must all come back byte for
  // byte.
  const std::string html = "<meta charset='utf-8'><span data-buffer=\"<!--(figma)AAAA(/figma)-->\"></span> é";
  value("plugin:clipboard-manager|write_html", {{"html", html}, {"altText", "Card"}});
  EXPECT_EQ(value("plugin:clipboard-manager|read_html"), html);
  EXPECT_EQ(value("plugin:clipboard-manager|read_text"), "Card");
}

TEST_F(ClipboardPlugin, PlainTextOffersNoHtml) {
  value("plugin:clipboard-manager|write_text", {{"text", "just words"}});
  EXPECT_TRUE(value("plugin:clipboard-manager|read_html").is_null());
  EXPECT_EQ(value("plugin:clipboard-manager|read_text"), "just words");
}

TEST_F(ClipboardPlugin, ReadsUtf16HtmlAsBrowsersWriteIt) {
  // The bytes FF FE are the little-endian byte order mark. Each character after it takes two
  // bytes, low byte first, so é (U+00E9) is E9 00. The array is static, so the lambda below can
  // use it without a capture and still convert to a C callback.
  static const guchar kUtf16[] = {0xFF, 0xFE, '<', 0, 'b', 0, '>', 0, 0xE9, 0, '<', 0, '/', 0, 'b', 0, '>', 0};
  GtkTargetEntry target{const_cast<char*>("text/html"), 0, 0};
  gtk_clipboard_set_with_data(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), &target, 1,
      [](GtkClipboard*, GtkSelectionData* selection, guint, gpointer) {
        // The 8 is the unit size in bits, so the length is counted in bytes: 2 for the mark plus
        // 16 for eight characters.
        gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8, kUtf16, sizeof kUtf16);
      },
      nullptr, nullptr);
  EXPECT_EQ(value("plugin:clipboard-manager|read_html"), "<b>é</b>");
}

}  // namespace
}  // namespace brivel
