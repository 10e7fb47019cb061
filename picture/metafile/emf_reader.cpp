#include "picture/metafile/emf_reader.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "picture/emf_header.h"
#include "picture/metafile/bounded_render.h"

namespace tavlin {
namespace {

// Fields of the header record.
constexpr size_t kBytesField = 48;  // bytes in the file
constexpr size_t kDescriptionLengthField = 60;
constexpr size_t kDescriptionOffsetField = 64;

}  // namespace

Bitmap RenderEmf(std::span<const uint8_t> bytes, DecodeNotes& notes) {
  const EmfLayout layout = ReadEmfLayout(bytes);

  // Only the checked records, up to the end-of-file record, with a header that agrees.
  // The converter reads the header's description wherever its offset points, so the
  // description, which draws nothing, is left out.
  std::vector<uint8_t> emf(bytes.begin(), bytes.begin() + ptrdiff_t(layout.end));
  for (int i = 0; i < 4; ++i) {
    emf[kBytesField + i] = uint8_t(layout.end >> (8 * i));
    emf[kDescriptionLengthField + i] = 0;
    emf[kDescriptionOffsetField + i] = 0;
  }

  // The converter's user space is reference-device pixels shifted so that the bounds'
  // top-left corner is the origin; the frame is the part the picture shows.
  const SvgArea area{layout.frameLeft - layout.boundsLeft, layout.frameTop - layout.boundsTop, layout.frameWidth,
                     layout.frameHeight};
  const double scale = std::max(layout.size.width / area.width, layout.size.height / area.height);
  const RenderRequest request{RenderKind::kEmf, layout.size.width, layout.size.height, area, scale, std::move(emf)};
  return RenderWithinBudget(request, notes.libraryMessages);
}

}  // namespace tavlin
