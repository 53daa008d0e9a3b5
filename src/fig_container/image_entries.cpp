/*
 * Turns a JSON list into image entries in list order and stops at the first bad one, so the caller
 * gets either the full list or a message. Each item is first split into name and data, then its
 * bytes are read, and only after that are the form of the name and its uniqueness checked. The set
 * of names already seen lives for one call.
 */
#include "fig_container/image_entries.hpp"

#include "core/base64.hpp"

#include <set>

namespace brivel {
namespace {

constexpr std::string_view kPrefix = "images/";
constexpr std::size_t kMaxKeyLength = 128;

// Accepts 1 to 128 hexadecimal digits of either case after the prefix, which rules out dots and
// further slashes. "images/0a" passes, while "images/" and "images/0g" do not.
bool is_image_name(const std::string& name) {
  if (!name.starts_with(kPrefix)) return false;
  const auto key = std::string_view(name).substr(kPrefix.size());
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (const char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

Result<std::vector<std::uint8_t>, std::string> read_bytes(const nlohmann::json& value) {
  if (value.is_string()) {
    auto decoded = decode_base64(value.get_ref<const std::string&>());
    if (!decoded) return Err(std::string("`data` is not base64 text"));
    return std::move(*decoded);
  }
  if (!value.is_array()) return Err(std::string("`data` must be a sequence of bytes or their base64 text"));
  std::vector<std::uint8_t> out;
  out.reserve(value.size());
  for (const auto& item : value) {
    // The type is tested first because get would throw on a string or an object. The range is
    // tested at 64 bits before narrowing, so 256 is refused instead of wrapping to 0.
    if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255)
      return Err(std::string("`data` holds a value that is not a byte (0..255)"));
    out.push_back(static_cast<std::uint8_t>(item.get<int>()));
  }
  return out;
}

// Objects may be given as JSON text with a repeated key; nlohmann keeps the last one, so a repeat
// cannot be seen here, and only the two keys' presence is checked.
Result<FigImageEntry, std::string> read_entry(const nlohmann::json& item) {
  // Both pointers refer into `item`, so the two accepted shapes share the checks below without
  // copying the data.
  const nlohmann::json* name = nullptr;
  const nlohmann::json* data = nullptr;
  if (item.is_array()) {
    if (item.size() != 2) return Err(std::string("an image entry pair must have exactly two elements"));
    name = &item[0];
    data = &item[1];
  } else if (item.is_object()) {
    // Other keys in an object are ignored, whereas a pair must have exactly two elements.
    const auto n = item.find("name");
    const auto d = item.find("data");
    if (n == item.end()) return Err(std::string("an image entry has no `name`"));
    if (d == item.end()) return Err(std::string("an image entry has no `data`"));
    name = &*n;
    data = &*d;
  } else {
    return Err(std::string("an image entry must be a map or a [name, data] pair"));
  }
  if (!name->is_string()) return Err(std::string("an image entry's `name` must be a string"));
  auto bytes = read_bytes(*data);
  if (!bytes) return Err(bytes.error());
  return FigImageEntry{name->get<std::string>(), std::move(bytes.value())};
}

}  // namespace

Result<std::vector<FigImageEntry>, std::string> read_image_entries(const nlohmann::json& list) {
  // A null list means no images and is not an error.
  if (list.is_null()) return std::vector<FigImageEntry>{};
  if (!list.is_array()) return Err(std::string("expected a sequence of image entries"));
  std::vector<FigImageEntry> out;
  std::set<std::string> names;
  for (const auto& item : list) {
    auto entry = read_entry(item);
    if (!entry) return Err(entry.error());
    if (!is_image_name(entry.value().name))
      return Err("image entry name `" + entry.value().name + "` is not images/ followed by a hexadecimal key");
    // Names are compared as exact text, so "images/0a" and "images/0A" count as different. The set
    // keeps its own copy, which leaves the entry free to be moved afterwards.
    if (!names.insert(entry.value().name).second) return Err("image entry `" + entry.value().name + "` is repeated");
    out.push_back(std::move(entry.value()));
  }
  return out;
}

}  // namespace brivel
