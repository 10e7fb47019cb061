#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/framing_options.h"
#include "cli/input_picture.h"
#include "cli/input_screen.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/method_options.h"
#include "cli/mode_option.h"
#include "cli/output_check.h"
#include "cli/output_file.h"
#include "cli/preview_file.h"
#include "cli/standard_streams.h"
#include "convert/screen_score.h"
#include "picture/fit.h"
#include "picture/sample_picture.h"
#include "base/error.h"
#include "screen/palette_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kScoreUsage =
    "Usage: tavlin-cli score [options] [--] PICTURE SCREENFILE\n"
    "       tavlin-cli score [options] --sample SCREENFILE\n"
    "\n"
    "Says how close SCREENFILE looks to PICTURE, fitted as 'convert' fits it: both\n"
    "are blurred in linear light as the eye sees them from a viewing distance\n"
    "(a Gaussian of sigma 0.5 pixel close up, 1 pixel where a cell's pixels blur\n"
    "together) and compared pixel by pixel with CIEDE2000; the mean and the 95th\n"
    "percentile are printed for each. For GigaScreen and Double MultiColor the\n"
    "flicker follows: the mean difference of CIELAB lightness between the two\n"
    "frames, each blurred at sigma 1. Lower is better throughout.\n"
    "  -m, --mode ns|mc|gs|mcx|3c  the mode; without it SCREENFILE's extension decides\n"
    "  --sample          score against the built-in sample picture instead of PICTURE\n"
    "  --as-is           PICTURE is a 256x192 picture used without fitting\n"
    "  --palette NAME|FILE  the display's colours (default tavlin; '--palette help'\n"
    "                    lists them)\n";

constexpr const char* kScoreMoreUsage =
    "  --heat-map FILE   also write each pixel's error at sigma 1 as PNG (PPM for\n"
    "                    .ppm): black none, through red and yellow to white at 20\n";

struct ScoreArgs {
  bool sample = false;
  bool asIs = false;
  FitOptions framing;
  std::optional<DisplayPalette> palette;
  BlendModel blend = BlendModel::Light;
  std::string picture;
  ScreenInput screen;
  ScreenMode mode = ScreenMode::Normal;
  std::string heatMap;
};

ScoreArgs Parse(Args& args) {
  ScoreArgs a;
  std::optional<ScreenMode> given;
  const std::vector<std::string> names = ParseScreenFileOptions(args, a.screen, given, [&](Args& more) {
    if (more.flag("--sample")) {
      a.sample = true;
    } else if (more.flag("--as-is")) {
      a.asIs = true;
    } else if (auto v = more.value("--palette")) {
      a.palette = ChoosePalette(*v);
    } else if (auto v = more.value("--blend")) {
      a.blend = ParseBlend(*v);
    } else if (auto v = more.value("--heat-map")) {
      a.heatMap = *v;
      CheckPreviewName(a.heatMap);
    } else {
      return TakeFramingOption(more, a.framing);
    }
    return true;
  });
  const size_t wanted = a.sample ? 1 : 2;
  if (names.size() != wanted)
    throw UsageError(a.sample ? "--sample scores against the built-in picture: give SCREENFILE alone"
                              : "expected PICTURE and SCREENFILE");
  CheckFraming(a.framing);
  if (a.asIs && (a.framing.framing != Framing::Width || a.framing.offset))
    throw UsageError("--as-is uses the picture without fitting; it takes no --framing");
  if (!a.sample) a.picture = names[0];
  a.screen.path = names.back();
  a.mode = a.screen.mode(given);
  return a;
}

Bitmap Picture(const ScoreArgs& a) {
  if (a.sample) return SamplePicture();
  const LoadedPicture loaded = LoadInputPicture(a.picture, "");
  TellWarnings(loaded.warnings, false, PrintWarning);
  if (!a.asIs) return FitPicture(loaded.picture, 32, a.framing);
  return AsIsPicture(loaded.picture, a.picture, false);
}

}  // namespace

std::string ScoreHelp() {
  return std::string(kScoreUsage) + kScreenFormatHelp + kBlendHelp + kFramingHelp + kScoreMoreUsage + kCommonHelp;
}

int RunScore(Args& args) {
  const ScoreArgs a = Parse(args);
  if (IsStandardStream(a.picture) && IsStandardStream(a.screen.path))
    throw UsageError("PICTURE and SCREENFILE cannot both be - (standard input)");
  CheckStandardOutputUse({a.heatMap});
  if (!a.heatMap.empty()) {
    std::vector<std::string> inputs;
    for (const std::string& input : {a.picture, a.screen.path})
      if (!input.empty() && !IsStandardStream(input)) inputs.push_back(input);
    RefuseOutputsThatAreInputs(inputs, {a.heatMap});
  }
  const Bitmap picture = Picture(a);
  StopIfInterrupted();
  const LoadedScreen loaded = LoadInputScreen(a.screen, a.mode);
  TellScreenNotes(InputName(a.screen.path), loaded);
  const DisplayPalette& palette = a.palette ? *a.palette : TavlinPalette();
  const ScreenScore score = ScoreScreen(picture, a.mode, loaded.bytes, palette, a.blend);
  if (!a.heatMap.empty()) WriteOutput(a.heatMap, EncodePreview(ErrorHeatMap(score), a.heatMap));
  const ScreenModeInfo& info = ModeInfo(a.mode);
  std::string lines = InputName(a.screen.path) + " against " +
                      (a.sample ? std::string("the sample picture") : InputName(a.picture)) + ": " +
                      std::string(info.title) + " (" + std::string(info.name) + "), palette " + palette.name +
                      (score.flicker ? std::string(", ") + (a.blend == BlendModel::Light ? "light" : "value") + " blend"
                                     : std::string()) +
                      "\n";
  char line[128];
  for (const DistanceScore& d : score.distances) {
    std::snprintf(line, sizeof line, "sigma %.1f: mean %.3f, 95th percentile %.3f\n", d.sigma, d.mean, d.p95);
    lines += line;
  }
  if (score.flicker) {
    std::snprintf(line, sizeof line, "flicker: %.3f\n", *score.flicker);
    lines += line;
  }
  if (IsStandardStream(a.heatMap))
    TheConsole().note(lines.substr(0, lines.size() - 1));
  else if (!TheConsole().quiet())
    std::fputs(lines.c_str(), stdout);
  return 0;
}

}  // namespace tavlin::cli
