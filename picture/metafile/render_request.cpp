#include "picture/metafile/render_request.h"

#include <cstring>

#include "base/error.h"

namespace tavlin {
namespace {

// The fields in this order, in the machine's own byte order (both ends are this
// program on this machine), then the bytes.
struct Fixed {
  uint8_t kind;
  int32_t width, height;
  double area[4];
  double scale;
  uint64_t length;
};

}  // namespace

std::vector<uint8_t> EncodeRequest(const RenderRequest& request) {
  const Fixed fixed{uint8_t(request.kind),
                    request.width,
                    request.height,
                    {request.area.x, request.area.y, request.area.width, request.area.height},
                    request.scale,
                    request.bytes.size()};
  std::vector<uint8_t> encoded(sizeof fixed);
  std::memcpy(encoded.data(), &fixed, sizeof fixed);
  encoded.insert(encoded.end(), request.bytes.begin(), request.bytes.end());
  return encoded;
}

RenderRequest DecodeRequest(std::span<const uint8_t> encoded) {
  Fixed fixed{};
  if (encoded.size() < sizeof fixed) throw Error("the metafile renderer was given no drawing");
  std::memcpy(&fixed, encoded.data(), sizeof fixed);
  if (fixed.kind > uint8_t(RenderKind::kEmf) || fixed.length != encoded.size() - sizeof fixed || fixed.width <= 0 ||
      fixed.height <= 0)
    throw Error("the metafile renderer was given a damaged drawing");
  return {RenderKind(fixed.kind), fixed.width, fixed.height,
          {fixed.area[0], fixed.area[1], fixed.area[2], fixed.area[3]}, fixed.scale,
          std::vector<uint8_t>(encoded.begin() + sizeof fixed, encoded.end())};
}

}  // namespace tavlin
