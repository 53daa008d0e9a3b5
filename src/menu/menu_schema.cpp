/*
 * Turns the JSON text of the menu into groups of nested entries, or into one error text. The text
 * is first parsed as a whole while a callback watches for repeated keys, and then each record is
 * read through a FieldReader, with entries and their sub-lists handled by two functions that call
 * each other. One error string is shared by reference through all the readers: once it is set,
 * further reads yield nothing, the loops stop and the partial result is dropped.
 */
#include "menu/menu_schema.hpp"

#include <nlohmann/json.hpp>

#include <set>

namespace brivel::menu {
namespace {

using nlohmann::json;

// Reads one record's fields; the first problem is kept and later reads do nothing.
class FieldReader {
 public:
  // Keeps references to the record and the error text, so both must outlive the reader. An array
  // may be shorter than the field list, its missing tail being read as absent, but not longer.
  FieldReader(const json& record, std::vector<const char*> fields, std::string& error)
      : record_(record), fields_(std::move(fields)), error_(error) {
    bool is_sequence = record.is_array() && record.size() <= fields_.size();
    if (!record.is_object() && !is_sequence) fail("invalid type: expected a record");
  }

  std::optional<std::string> text(std::size_t index) {
    const json* value = field(index);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) return fail(std::string("invalid type for `") + fields_[index] + "`: expected text"), std::nullopt;
    return value->get<std::string>();
  }

  bool flag(std::size_t index) {
    const json* value = field(index);
    if (!value || value->is_null()) return false;
    if (!value->is_boolean()) return fail(std::string("invalid type for `") + fields_[index] + "`: expected a flag"), false;
    return value->get<bool>();
  }

  const json* list(std::size_t index, bool required) {
    const json* value = field(index);
    if (!value || value->is_null()) {
      // A null counts as missing here, so "items": null in a group gives the same error as no
      // items at all.
      if (required) fail(std::string("missing field `") + fields_[index] + "`");
      return nullptr;
    }
    if (!value->is_array()) return fail(std::string("invalid type for `") + fields_[index] + "`: expected a list"), nullptr;
    return value;
  }

  bool ok() const { return error_.empty(); }
  void fail(const std::string& text) {
    if (error_.empty()) error_ = text;
  }

 private:
  const json* field(std::size_t index) const {
    // After a failure every field looks absent, so a null result does not by itself mean that the
    // record lacks the field.
    if (!error_.empty()) return nullptr;
    if (record_.is_array()) return index < record_.size() ? &record_[index] : nullptr;
    auto it = record_.find(fields_[index]);
    return it == record_.end() ? nullptr : &*it;
  }

  const json& record_;
  std::vector<const char*> fields_;
  std::string& error_;
};

std::vector<MenuEntry> entries_from(const json* list, std::string& error);

MenuEntry entry_from(const json& record, std::string& error) {
  // The order of these names fixes both the indexes used below and the positions in the array
  // form, so a new field belongs at the end.
  FieldReader reader(record, {"id", "type", "label", "accelerator", "checkbox", "sub"}, error);
  MenuEntry entry;
  entry.id = reader.text(0);
  entry.type = reader.text(1);
  entry.label = reader.text(2);
  entry.accelerator = reader.text(3);
  entry.checkbox = reader.flag(4);
  entry.sub = entries_from(reader.list(5, false), error);
  return entry;
}

std::vector<MenuEntry> entries_from(const json* list, std::string& error) {
  std::vector<MenuEntry> entries;
  if (!list) return entries;
  for (const json& record : *list) {
    entries.push_back(entry_from(record, error));
    // The entries read so far are still returned; the caller must check error before using them.
    if (!error.empty()) break;
  }
  return entries;
}

// Refuses a key that appears twice in one object, which the JSON library would otherwise let the
// later one win.
struct DuplicateKeyCheck {
  // One set per object still open, so a nested or sibling object may reuse a key such as "id"
  // without being refused.
  std::vector<std::set<std::string>> open_objects;
  std::string duplicate;

  bool operator()(int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) {
      open_objects.emplace_back();
    } else if (event == json::parse_event_t::object_end) {
      open_objects.pop_back();
    } else if (event == json::parse_event_t::key && !open_objects.empty()) {
      if (!open_objects.back().insert(parsed.get<std::string>()).second && duplicate.empty()) {
        duplicate = parsed.get<std::string>();
      }
    }
    // True keeps the parsed value; false would drop it from the document.
    return true;
  }
};

}  // namespace

Result<std::vector<MenuGroup>, std::string> parse_menu_schema(std::string_view text) {
  DuplicateKeyCheck check;
  // std::ref makes the parser fill this check and not a copy, whose findings would be lost. The
  // false turns off exceptions, so bad syntax comes back as a discarded value.
  json document = json::parse(text, std::ref(check), false);
  if (document.is_discarded()) return Err{std::string("menu schema is not valid JSON")};
  if (!check.duplicate.empty()) return Err{"duplicate field `" + check.duplicate + "` in the menu schema"};
  if (!document.is_array()) return Err{std::string("invalid type: expected a list of menu groups")};

  std::string error;
  std::vector<MenuGroup> groups;
  for (const json& record : document) {
    FieldReader reader(record, {"label", "items"}, error);
    MenuGroup group;
    std::optional<std::string> label = reader.text(0);
    // Only an absent or null label is refused; an empty string passes.
    if (reader.ok() && !label) reader.fail("missing field `label`");
    group.label = label.value_or("");
    group.items = entries_from(reader.list(1, true), error);
    if (!error.empty()) return Err{error};
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace brivel::menu
