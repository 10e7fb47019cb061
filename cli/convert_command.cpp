#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/adjust_options.h"
#include "cli/buffer_options.h"
#include "cli/commands.h"
#include "picture/qt/image_files.h"
#include "picture/qt/picture_loader.h"
#include "cli/timings.h"
#include "convert/convert.h"
#include "picture/fit.h"
#include "picture/sample_picture.h"
#include "screen/error.h"
#include "screen/hobeta.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kConvertUsage =
    "Usage: tavlin-cli convert [options] INPUT OUTPUT\n"
    "       tavlin-cli convert [options] --sample OUTPUT\n"
    "\n"
    "Converts INPUT into a Spectrum screen file OUTPUT: the page's bytes, raw or\n"
    "after a Hobeta header built from OUTPUT's file name.\n"
    "  -m, --mode ns|mc|gs|mcx|3c  the mode; without it OUTPUT's extension decides:\n"
    "                              .scr ns, .mc mc, .gsc/.img gs, .mcx mcx, .rgb 3c\n"
    "  --hobeta          write the Hobeta header before the bytes\n"
    "  --raw             write the bytes alone; without --hobeta or --raw, an OUTPUT\n"
    "                    extension starting with $ (.$c) means Hobeta and needs --mode\n"
    "  --as-is           INPUT is a 256x192 picture used without fitting\n"
    "  --sample          convert the built-in sample picture instead of INPUT\n"
    "  --preview FILE    also write the 256x192 preview as PNG\n"
    "  --top N           Top Priority 0..100 for mc and mcx (default 75)\n"
    "  --dither NAME     3c dithering: nearest, floyd-steinberg or stucki (default stucki)\n"
    "  --depth 16|24|32  display depth: bits per pixel of the pixel buffers (default 32)\n"
    "  --threads N       most worker threads (default: every core; 1: this thread only)\n"
    "  --timings         print the time of every step on standard error\n";

struct ConvertArgs {
  std::optional<ScreenMode> mode;
  std::optional<bool> hobeta;  // --hobeta or --raw; else OUTPUT's extension decides
  bool asIs = false;
  bool sample = false;
  bool timings = false;
  std::string preview;
  int top = 75;
  int threads = 0;
  std::string input, output;
  std::optional<Adjustments> adjustments;
  DitherMode dither = DitherMode::Stucki;
  int depth = 32;
};

void ChooseFileType(ConvertArgs& a, bool hobeta) {
  if (a.hobeta && *a.hobeta != hobeta) throw UsageError("--hobeta and --raw exclude each other");
  a.hobeta = hobeta;
}

ConvertArgs Parse(Args& args) {
  ConvertArgs a;
  std::vector<std::string> positional;
  while (!args.done()) {
    if (args.flag("--help", "-h")) {
      std::fputs(kConvertUsage, stdout);
      std::fputs(kAdjustmentHelp, stdout);
      std::exit(0);
    }
    if (TakeAdjustmentOption(args, a.adjustments)) continue;
    if (auto v = args.value("--mode", "-m")) {
      a.mode = ModeFromName(*v);
      if (!a.mode) throw UsageError("unknown mode '" + *v + "' (use ns, mc, gs, mcx or 3c)");
    } else if (args.flag("--hobeta")) {
      ChooseFileType(a, true);
    } else if (args.flag("--raw")) {
      ChooseFileType(a, false);
    } else if (args.flag("--as-is")) {
      a.asIs = true;
    } else if (args.flag("--sample")) {
      a.sample = true;
    } else if (args.flag("--timings")) {
      a.timings = true;
    } else if (auto v = args.value("--preview")) {
      a.preview = *v;
    } else if (auto v = args.value("--top")) {
      a.top = ParseInt(*v, "--top", 0, 100);
    } else if (auto v = args.value("--dither")) {
      a.dither = ParseDitherMode(*v);
    } else if (auto v = args.value("--depth")) {
      a.depth = ParseDepth(*v);
    } else if (auto v = args.value("--threads")) {
      a.threads = ParseInt(*v, "--threads", 1, 1024);
    } else {
      const std::string& item = args.next();
      if (item.size() > 1 && item[0] == '-') throw UsageError("unknown option " + item);
      positional.push_back(item);
    }
  }
  const size_t wanted = a.sample ? 1 : 2;
  if (positional.size() != wanted)
    throw UsageError(a.sample ? "expected OUTPUT after --sample" : "expected INPUT and OUTPUT");
  if (!a.sample) a.input = positional[0];
  a.output = positional.back();
  if (!a.hobeta) a.hobeta = IsHobetaName(a.output);
  if (!a.mode) {
    a.mode = ModeFromExtension(std::filesystem::path(a.output).extension().string());
    if (!a.mode)
      throw UsageError("cannot tell the mode from '" + a.output + "'; give --mode ns|mc|gs|mcx|3c");
  }
  return a;
}

Bitmap LoadWorkingPicture(const ConvertArgs& a) {
  if (a.sample) return SamplePicture();
  if (!a.asIs) return FitPicture(LoadPicture(a.input), 24);  // 24 and 32 bits give the same pixels
  Bitmap picture = ReadImageFile(a.input);
  if (picture.width() != 256 || picture.height() != 192)
    throw Error("Cannot use " + a.input + " as it is: it is " + std::to_string(picture.width()) + "x" +
                std::to_string(picture.height()) + ", not 256x192");
  return picture;
}

}  // namespace

int RunConvert(Args& args) {
  const ConvertArgs a = Parse(args);
  Timings timings(a.timings);
  const Bitmap loaded = timings.step("load", [&] { return LoadWorkingPicture(a); });
  const Bitmap picture = timings.step("adjust", [&] { return ApplyAdjustmentOptions(loaded, a.adjustments, a.depth); });

  std::atomic<double> top(double(static_cast<long double>(a.top) / 100));
  ConvertOptions options;
  options.topPriority = &top;
  options.threads = a.threads;
  options.ditherMode = a.dither;
  options.screenDepth = a.depth;
  const ConvertResult result = timings.step("convert", [&] { return Convert(*a.mode, picture, options); });

  timings.step("save", [&] {
    SaveScreenFile(a.output, result.list, *a.hobeta);
    if (!a.preview.empty()) WritePng(result.preview, a.preview);
  });
  return 0;
}

}  // namespace tavlin::cli
