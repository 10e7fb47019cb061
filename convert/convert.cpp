#include "convert/convert.h"

#include <string>

#include "convert/convert_3c.h"
#include "convert/convert_gs.h"
#include "convert/convert_mc.h"
#include "convert/convert_mcx.h"
#include "convert/convert_ns.h"
#include "screen/error.h"

namespace tavlin {

ConvertResult Convert(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  switch (mode) {
    case ScreenMode::ThreeColor:
      return Convert3C(picture, options);
    case ScreenMode::DoubleMultiColor:
      return ConvertMCX(picture, options);
    case ScreenMode::MultiColor:
      return ConvertMC(picture, options);
    case ScreenMode::GigaScreen:
      return ConvertGS(picture, options);
    case ScreenMode::Normal:
      return ConvertNS(picture, options);
  }
  throw Error("The " + std::string(ModeInfo(mode).title) + " converter is not available yet");
}

}  // namespace tavlin
