#pragma once
// What the program asks of the metafile renderer (tavlin-metafile-renderer), a
// program of its own: the picture to draw, prepared, and how to draw it.
#include <cstdint>
#include <span>
#include <vector>

#include "picture/metafile/svg_area.h"

namespace tavlin {

enum class RenderKind : uint8_t {
  kWmf,  // `bytes` is a plain metafile libwmf plays as it is
  kEmf,  // `bytes` is an enhanced metafile, turned into SVG, of which `area` is drawn
};

struct RenderRequest {
  RenderKind kind = RenderKind::kWmf;
  int width = 0;
  int height = 0;
  SvgArea area;       // for kEmf
  double scale = 1;   // for kEmf: bitmap pixels a user unit
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> EncodeRequest(const RenderRequest& request);

// Throws tavlin::Error when `encoded` is not what EncodeRequest makes.
RenderRequest DecodeRequest(std::span<const uint8_t> encoded);

}  // namespace tavlin
