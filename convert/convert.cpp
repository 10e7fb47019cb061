#include "convert/convert.h"

#include <stdexcept>

#include "convert/convert_3c.h"
#include "convert/convert_gs.h"
#include "convert/convert_mc.h"
#include "convert/convert_mcx.h"
#include "convert/convert_ns.h"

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
  throw std::invalid_argument("Convert: unknown screen mode");
}

}  // namespace tavlin
