/*
 * Translates an accelerator in two steps: the text is split at its plus signs, then each part is
 * looked up without regard to case. All parts but the last must be modifiers and the last must be
 * a key; one unknown part rejects the whole text. "CmdOrCtrl+Shift+S" splits into three parts and
 * becomes "<Control>", "<Shift>" and "s".
 */
#include "menu/accelerator.hpp"

#include <cctype>
#include <map>
#include <vector>

namespace brivel::menu {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The parts are views into the argument and are valid only as long as its text is.
std::vector<std::string_view> tokens(std::string_view accelerator) {
  std::vector<std::string_view> parts;
  // A trailing "+" is the plus key itself ("CmdOrCtrl++").
  while (!accelerator.empty()) {
    // Searching from position 1 lets a plus at the front count as a key. "CmdOrCtrl++" is cut at
    // position 9, leaving "+", which has no further plus and becomes the last part.
    std::size_t plus = accelerator.find('+', 1);
    if (plus == std::string_view::npos) plus = accelerator.size();
    parts.push_back(accelerator.substr(0, plus));
    // The last part has no plus after it, so the step is capped at what remains. "Shift+" leaves
    // nothing after its plus and yields the single part "Shift".
    accelerator.remove_prefix(std::min(plus + 1, accelerator.size()));
  }
  return parts;
}

std::optional<std::string> modifier(std::string_view token) {
  static const std::map<std::string, std::string> modifiers = {
      {"cmdorctrl", "<Control>"}, {"commandorcontrol", "<Control>"}, {"ctrl", "<Control>"},
      {"control", "<Control>"},   {"shift", "<Shift>"},              {"alt", "<Alt>"},
      {"option", "<Alt>"},        {"super", "<Super>"},
  };
  auto it = modifiers.find(lower(token));
  if (it == modifiers.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> key_name(std::string_view token) {
  // Letters go out in lower case even when written "S"; Shift counts only when it is named as a
  // modifier.
  if (token.size() == 1 && std::isalnum(static_cast<unsigned char>(token[0]))) return lower(token);
  static const std::map<std::string, std::string> keys = {
      {"=", "equal"},          {"-", "minus"},         {"+", "plus"},          {",", "comma"},
      {".", "period"},         {"/", "slash"},         {"\\", "backslash"},    {"[", "bracketleft"},
      {"]", "bracketright"},   {";", "semicolon"},     {"'", "apostrophe"},    {"`", "grave"},
      {"backspace", "BackSpace"}, {"delete", "Delete"}, {"enter", "Return"},   {"return", "Return"},
      {"tab", "Tab"},          {"space", "space"},     {"escape", "Escape"},   {"esc", "Escape"},
      {"up", "Up"},            {"down", "Down"},       {"left", "Left"},       {"right", "Right"},
      {"home", "Home"},        {"end", "End"},         {"pageup", "Page_Up"},  {"pagedown", "Page_Down"},
      {"plus", "plus"},
  };
  std::string name = lower(token);
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  // At most two digits may follow the "f", so std::stoi cannot overflow, and the range check then
  // turns down "F0" and "F25". A lone "f" was already taken as a letter above.
  bool function_key = name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
                      std::isdigit(static_cast<unsigned char>(name[1])) &&
                      (name.size() == 2 || std::isdigit(static_cast<unsigned char>(name[2])));
  if (function_key && std::stoi(name.substr(1)) >= 1 && std::stoi(name.substr(1)) <= 24) return "F" + name.substr(1);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> gtk_accelerator(std::string_view accelerator) {
  std::vector<std::string_view> parts = tokens(accelerator);
  if (parts.empty()) return std::nullopt;
  std::string out;
  // Stops before the last part, so a lone "[" needs no modifier, while "CmdOrCtrl+Shift" fails
  // because "Shift" is looked up as a key.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    std::optional<std::string> mod = modifier(parts[i]);
    if (!mod) return std::nullopt;
    out += *mod;
  }
  std::optional<std::string> key = key_name(parts.back());
  if (!key) return std::nullopt;
  return out + *key;
}


}  // namespace brivel::menu
