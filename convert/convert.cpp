#include "convert/convert.h"

#include <atomic>
#include <stdexcept>
#include <system_error>

#include "convert/convert_3c.h"
#include "convert/convert_gs.h"
#include "convert/convert_layer2.h"
#include "convert/convert_hires.h"
#include "convert/convert_mc.h"
#include "convert/convert_mcx.h"
#include "convert/convert_ns.h"
#include "convert/convert_ulaplus.h"
#include "convert/fine_convert.h"
#include "convert/pair_table.h"
#include "convert/target_catalogue.h"
#include "convert/thread_reserve.h"

namespace tavlin {

namespace {

// The two-screen converters' pair table, its index and their catalogue of targets.
template <class Metric>
bool BuildTwoScreenTables() {
  static std::atomic<bool> built{false};
  if (built.exchange(true)) return false;
  TargetCatalogue<Metric>::Get();
  PairTableIndex(PairTable()[0]);
  return true;
}

}  // namespace

ConvertResult Convert(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  if (options.keep) CheckKeptScreen(mode, *options.keep);
  if (options.method == ConvertMethod::Fine) return ConvertFine(mode, picture, options);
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
    case ScreenMode::UlaPlus:
      return ConvertUlaPlus(picture, options);
    case ScreenMode::Layer2:
      return ConvertLayer2(picture, options);
    case ScreenMode::TimexHires:
      return ConvertTimexHires(picture, options);
    case ScreenMode::MultiColor4:
      return ConvertMCCells(picture, 4, options);
    case ScreenMode::MultiColor2:
      return ConvertMCCells(picture, 2, options);
  }
  throw std::invalid_argument("Convert: unknown screen mode");
}

bool PrepareConversion(ScreenMode mode, int threads, int conversions) {
  bool did = false;
  int helpers = 0;  // ULAplus, Layer 2 and Timex hi-res run on the calling thread
  switch (mode) {
    case ScreenMode::Normal:
      helpers = ConvertNSThreads(threads) - 1;
      break;
    case ScreenMode::GigaScreen:
      did = BuildTwoScreenTables<GigaScreenMetric>();
      helpers = ConvertGSThreads(threads) - 1;
      break;
    case ScreenMode::DoubleMultiColor:
      did = BuildTwoScreenTables<DoubleMultiColorMetric>();
      helpers = ConvertMCXThreads(threads) - 1;
      break;
    case ScreenMode::ThreeColor:
      helpers = Convert3CThreads(threads) - 1;
      break;
    case ScreenMode::MultiColor:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2:
      helpers = ConvertMCThreads(threads) - 1;
      break;
    case ScreenMode::UlaPlus:
    case ScreenMode::Layer2:
    case ScreenMode::TimexHires:
      break;
  }
  try {
    did |= FillThreadReserve(helpers * conversions) > 0;
  } catch (const std::system_error&) {
    // As a conversion does: it makes do with the threads there are.
  }
  return did;
}

}  // namespace tavlin
