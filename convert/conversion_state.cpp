#include "convert/conversion_state.h"

namespace tavlin {

std::unique_ptr<ConversionState> StartConversion(const Bitmap& picture) {
  auto state = std::make_unique<ConversionState>();
  state->load(picture);
  state->RowAttr.fill(kStartAttr);
  return state;
}

}  // namespace tavlin
