/*
 * Pins down the translation with a table of accepted texts and a list of rejected ones.
 */
#include "menu/accelerator.hpp"

#include <gtest/gtest.h>

namespace brivel::menu {
namespace {

TEST(Accelerator, TranslatesTheSchemaForms) {
  // Includes the awkward cases: punctuation with a GTK name, the plus key after a plus separator,
  // and keys without a modifier.
  const std::pair<const char*, const char*> cases[] = {
      {"CmdOrCtrl+N", "<Control>n"},
      {"CmdOrCtrl+Shift+S", "<Control><Shift>s"},
      {"Alt+Shift+U", "<Alt><Shift>u"},
      {"CmdOrCtrl+Alt+I", "<Control><Alt>i"},
      {"CmdOrCtrl+=", "<Control>equal"},
      {"CmdOrCtrl+-", "<Control>minus"},
      {"CmdOrCtrl+,", "<Control>comma"},
      {"CmdOrCtrl+\\", "<Control>backslash"},
      {"CmdOrCtrl+]", "<Control>bracketright"},
      {"[", "bracketleft"},
      {"Backspace", "BackSpace"},
      {"Shift+A", "<Shift>a"},
      {"CmdOrCtrl++", "<Control>plus"},
      {"F11", "F11"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(gtk_accelerator(text), expected) << text;
}

TEST(Accelerator, UnknownPartsDropTheAccelerator) {
  // In order: no parts, an unknown modifier, a modifier in the key's place, an unknown key, a
  // function key above 24, and a missing key.
  for (const char* text : {"", "Hyper+A", "CmdOrCtrl+Shift", "CmdOrCtrl+Nope", "F25", "Shift+"}) {
    EXPECT_EQ(gtk_accelerator(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace brivel::menu
