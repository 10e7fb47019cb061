#include <new>
#include <string>
#include <vector>

#include "cli/adjust_options.h"
#include "cli/buffer_options.h"
#include "cli/commands.h"
#include "cli/framing_options.h"
#include "cli/input_picture.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/output_check.h"
#include "cli/output_file.h"
#include "cli/preview_file.h"
#include "cli/standard_streams.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/picture_header.h"
#include "base/error.h"

namespace tavlin::cli {

namespace {

constexpr const char* kFitUsage =
    "Usage: tavlin-cli fit [options] [--] INPUT OUTPUT.png\n"
    "\n"
    "Loads the picture INPUT, fits it to 256x192 and writes the result as the type\n"
    "OUTPUT's extension names (.png, .jpg, .bmp, .webp or .ppm; PNG without one).\n"
    "INPUT - reads standard input, OUTPUT - writes standard output.\n"
    "  --input-format EXT  the picture format of standard input, by file extension\n"
    "                    (default: told by its first bytes; Targa needs it)\n";

struct FitArgs {
  int depth = kDefaultDepth;
  std::string input, output, inputFormat;
  std::optional<Adjustments> adjustments;
  FitOptions framing;
  bool strict = false;
};

FitArgs Parse(Args& args) {
  FitArgs a;
  std::vector<std::string> positional;
  while (!args.done()) {
    if (args.common() || TakeAdjustmentOption(args, a.adjustments) || TakeFramingOption(args, a.framing)) continue;
    if (auto v = args.value("--depth")) {
      a.depth = ParseDepth(*v);
    } else if (auto v = args.value("--input-format")) {
      a.inputFormat = ParsePictureFormat(*v);
    } else if (args.flag("--strict")) {
      a.strict = true;
    } else {
      positional.push_back(args.operand());
    }
  }
  if (positional.size() != 2) throw UsageError("expected INPUT and OUTPUT.png");
  CheckFraming(a.framing);
  a.input = positional[0];
  a.output = positional[1];
  if (!a.inputFormat.empty() && !IsStandardStream(a.input))
    throw UsageError("--input-format goes with - (standard input) as INPUT");
  CheckPreviewName(a.output);
  return a;
}

}  // namespace

std::string FitHelp() {
  return std::string(kFitUsage) + kFramingHelp + kStrictHelp + kDepthHelp + kAdjustmentHelp + kCommonHelp;
}

int RunFit(Args& args) {
  const FitArgs a = Parse(args);
  CheckStandardOutputUse({a.output});
  if (!IsStandardStream(a.input)) RefuseOutputsThatAreInputs({a.input}, {a.output});
  const LoadedPicture loaded = LoadInputPicture(a.input, a.inputFormat);
  TellWarnings(loaded.warnings, a.strict, PrintWarning);
  const Bitmap fitted = [&] {
    try {
      return FitPicture(loaded.picture, a.depth, a.framing);
    } catch (const std::bad_alloc&) {
      const PictureDimensions size{loaded.picture.width(), loaded.picture.height()};
      throw Error(NotEnoughMemory(InputName(a.input), size));
    }
  }();
  const Bitmap adjusted = ApplyAdjustmentOptions(fitted, a.adjustments, a.depth);
  StopIfInterrupted();
  WriteOutput(a.output, EncodePreview(adjusted, a.output));
  return 0;
}

}  // namespace tavlin::cli
