/*
 * Compresses the input in one call, using a new context for each frame. The context is owned by a
 * unique_ptr, so every early return frees it. zstd returns errors and sizes through the same
 * integer, so each result is tested before it is used.
 */
#include "fig_container/zstd_frame.hpp"

#include <zstd.h>

#include <memory>

namespace brivel {
namespace {

struct CctxFree {
  void operator()(ZSTD_CCtx* cctx) const { ZSTD_freeCCtx(cctx); }
};

std::string zstd_error(const char* step, size_t code) {
  return std::string("zstd ") + step + " failed: " + ZSTD_getErrorName(code);
}

}  // namespace

Result<std::vector<std::uint8_t>, std::string> zstd_frame(std::span<const std::uint8_t> data) {
  std::unique_ptr<ZSTD_CCtx, CctxFree> cctx(ZSTD_createCCtx());
  if (!cctx) return Err(std::string("zstd encoder could not be created"));
  for (auto [param, value] : {std::pair{ZSTD_c_compressionLevel, 3}, std::pair{ZSTD_c_contentSizeFlag, 1}}) {
    const size_t code = ZSTD_CCtx_setParameter(cctx.get(), param, value);
    if (ZSTD_isError(code)) return Err(zstd_error("parameter", code));
  }
  size_t code = ZSTD_CCtx_setPledgedSrcSize(cctx.get(), data.size());
  if (ZSTD_isError(code)) return Err(zstd_error("size announcement", code));

  // The bound is the worst case for this input size, so one call is enough; the buffer is then cut
  // to the bytes actually written.
  std::vector<std::uint8_t> out(ZSTD_compressBound(data.size()));
  code = ZSTD_compress2(cctx.get(), out.data(), out.size(), data.data(), data.size());
  if (ZSTD_isError(code)) return Err(zstd_error("compression", code));
  out.resize(code);
  return out;
}

}  // namespace brivel
