#include "convert/conversion_state.h"

#include <string>

#include "screen/error.h"

namespace tavlin {

std::unique_ptr<ConversionState> StartConversion(const Bitmap& picture) {
  if (picture.width() != kScreenWidth || picture.height() != kScreenHeight)
    throw Error("Cannot convert a picture of " + std::to_string(picture.width()) + "x" +
                std::to_string(picture.height()) + ": the working picture must be 256x192");
  auto state = std::make_unique<ConversionState>();
  state->load(picture);
  state->RowAttr.fill(kStartAttr);
  return state;
}

}  // namespace tavlin
