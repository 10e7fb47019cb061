#include "convert/conversion_state.h"

#include "convert/convert_options.h"
#include "convert/pair_cost.h"

namespace tavlin {

std::unique_ptr<ConversionState> StartConversion(const Bitmap& picture, std::string_view converter) {
  RequireScreenPicture(picture, converter);
  auto state = std::make_unique<ConversionState>();
  state->planes.load(picture);
  state->RowAttr.fill(kStartAttr);
  return state;
}

}  // namespace tavlin
