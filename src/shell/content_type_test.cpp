/*
 * Runs content_type_for over a table of paths and expected types, with one path for each known
 * extension and two that must fall back to the generic type.
 */
#include "shell/content_type.hpp"

#include <gtest/gtest.h>

namespace brivel {
namespace {

TEST(ContentType, FollowsTheExtension) {
  // "/i.PNG" covers the case folding, "/_headers" a name without a dot, and "/dir.js/file" a dot
  // that belongs to the folder.
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/x.js", "text/javascript; charset=utf-8"},
      {"/w.mjs", "text/javascript; charset=utf-8"},
      {"/a.css", "text/css; charset=utf-8"},
      {"/canvaskit.wasm", "application/wasm"},
      {"/m.json", "application/json"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/i.PNG", "image/png"},
      {"/favicon.ico", "image/x-icon"},
      {"/s.svg", "image/svg+xml"},
      {"/Inter-Bold.ttf", "font/ttf"},
      {"/f.otf", "font/otf"},
      {"/f.woff2", "font/woff2"},
      {"/brand.md", "text/markdown; charset=utf-8"},
      {"/_headers", "application/octet-stream"},
      {"/dir.js/file", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

}  // namespace
}  // namespace brivel
