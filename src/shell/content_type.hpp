// The Content-Type an asset is served with, chosen by its file extension.
#pragma once

#include <string_view>

namespace brivel {

std::string_view content_type_for(std::string_view path);

}  // namespace brivel
