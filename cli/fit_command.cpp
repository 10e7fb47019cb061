#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/adjust_options.h"
#include "cli/buffer_options.h"
#include "cli/commands.h"
#include "cli/framing_options.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/output_check.h"
#include "cli/preview_file.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"

namespace tavlin::cli {

namespace {

constexpr const char* kFitUsage =
    "Usage: tavlin-cli fit [options] INPUT OUTPUT.png\n"
    "\n"
    "Loads the picture INPUT, fits it to 256x192 and writes the result as PNG\n"
    "(PPM for .ppm).\n"
    "  --depth 16|24|32  bits a pixel of the buffers the picture is scaled in (default 24)\n";

struct FitArgs {
  int depth = 24;
  std::string input, output;
  std::optional<Adjustments> adjustments;
  FitOptions framing;
  bool strict = false;
};

FitArgs Parse(Args& args) {
  FitArgs a;
  std::vector<std::string> positional;
  while (!args.done()) {
    if (args.flag("--help", "-h")) {
      std::fputs(kFitUsage, stdout);
      std::fputs(kFramingHelp, stdout);
      std::fputs(kStrictHelp, stdout);
      std::fputs(kAdjustmentHelp, stdout);
      std::exit(0);
    }
    if (TakeAdjustmentOption(args, a.adjustments) || TakeFramingOption(args, a.framing)) continue;
    if (auto v = args.value("--depth")) {
      a.depth = ParseDepth(*v);
    } else if (args.flag("--strict")) {
      a.strict = true;
    } else {
      const std::string& item = args.next();
      if (item.size() > 1 && item[0] == '-') throw UsageError("unknown option " + item);
      positional.push_back(item);
    }
  }
  if (positional.size() != 2) throw UsageError("expected INPUT and OUTPUT.png");
  CheckFraming(a.framing);
  a.input = positional[0];
  a.output = positional[1];
  CheckPreviewName(a.output);
  return a;
}

}  // namespace

int RunFit(Args& args) {
  const FitArgs a = Parse(args);
  RefuseOutputsThatAreInputs({a.input}, {a.output});
  const LoadedPicture loaded = LoadPicture(a.input);
  TellWarnings(loaded.warnings, a.strict, PrintWarning);
  const Bitmap fitted = FitPicture(loaded.picture, a.depth, a.framing);
  const Bitmap adjusted = ApplyAdjustmentOptions(fitted, a.adjustments, a.depth);
  StopIfInterrupted();
  WritePreview(adjusted, a.output);
  return 0;
}

}  // namespace tavlin::cli
