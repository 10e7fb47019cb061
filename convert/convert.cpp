#include "convert/convert.h"

#include <string>

#include "convert/convert_gs.h"
#include "convert/convert_mcx.h"
#include "screen/error.h"

namespace tavlin {

ConvertResult Convert(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  (void)picture;
  (void)options;
  switch (mode) {
    case ScreenMode::ThreeColor:
      break;
    case ScreenMode::DoubleMultiColor:
      return ConvertMCX(picture, options);
    case ScreenMode::MultiColor:
      break;
    case ScreenMode::GigaScreen:
      return ConvertGS(picture, options);
    case ScreenMode::Normal:
      break;
  }
  throw Error("The " + std::string(ModeInfo(mode).title) + " converter is not available yet");
}

}  // namespace tavlin
