#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/result.hpp"
#include "fig_container/fig_file.hpp"

namespace brivel {

// Reads image entries given as {name, data} objects or [name, data] pairs. A name must be
// "images/" followed by a hexadecimal key, so no entry can land outside the images folder, and
// names are unique within the archive.
Result<std::vector<FigImageEntry>, std::string> read_image_entries(const nlohmann::json& list);

}  // namespace brivel
