#include "convert/convert.h"

#include <string>

#include "convert/convert_3c.h"
#include "screen/error.h"

namespace tavlin {

ConvertResult Convert(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  (void)picture;
  (void)options;
  switch (mode) {
    case ScreenMode::ThreeColor:
      return Convert3C(picture, options);
    case ScreenMode::DoubleMultiColor:
    case ScreenMode::MultiColor:
    case ScreenMode::GigaScreen:
    case ScreenMode::Normal:
      break;
  }
  throw Error("The " + std::string(ModeInfo(mode).title) + " converter is not available yet");
}

}  // namespace tavlin
