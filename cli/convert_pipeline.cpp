#include "cli/convert_pipeline.h"

#include <atomic>

#include "cli/adjust_options.h"
#include "cli/interrupt.h"
#include "cli/preview_file.h"
#include "convert/convert.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/sample_picture.h"
#include "screen/error.h"
#include "screen/file_save.h"
#include "screen/layout.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

Bitmap WorkingPicture(const ConvertSettings& s, const std::string& input, const Timings& timings,
                      const WarningSink& warn) {
  if (input.empty()) return SamplePicture();
  LoadedPicture loaded = timings.step("load", [&] { return LoadPicture(input); });
  TellWarnings(loaded.warnings, s.strict, warn);
  StopIfInterrupted();
  const Bitmap decoded = std::move(loaded.picture);
  if (!s.asIs) return timings.step("fit", [&] { return FitPicture(decoded, s.depth, s.framing); });
  if (decoded.width() != kScreenWidth || decoded.height() != kScreenHeight)
    throw Error("Cannot use " + input + " as it is: it is " + std::to_string(decoded.width()) + "x" +
                std::to_string(decoded.height()) + ", not 256x192");
  return decoded;
}

}  // namespace

bool IsExportOutput(const ConvertSettings& settings, const std::string& output) {
  return settings.exporting.split || ExportKindFromPath(output).has_value();
}

void ConvertPicture(const ConvertSettings& s, const std::string& input, const std::string& output,
                    const std::string& preview, int threads, const Timings& timings, const WarningSink& warn) {
  const Bitmap loaded = WorkingPicture(s, input, timings, warn);
  StopIfInterrupted();
  const Bitmap picture = timings.step("adjust", [&] { return ApplyAdjustmentOptions(loaded, s.adjustments, s.depth); });

  const std::atomic<double> top(TopPriorityFactor(s.top));
  ConvertOptions options;
  options.topPriority = &top;
  options.threads = threads;
  options.ditherMode = s.dither;
  options.screenDepth = s.depth;
  const ConvertResult result = timings.step("convert", [&] { return Convert(s.mode, picture, options); });
  StopIfInterrupted();

  // The screen and its preview are saved together or not at all.
  timings.step("save", [&] {
    SaveGroup outputs;
    if (IsExportOutput(s, output))
      for (const ExportFile& file : ExportFiles(s.mode, result.list, output, s.exporting)) outputs.add(file.path, file.bytes);
    else
      outputs.add(output, ScreenFileBytes(output, result.list, s.hobeta));
    if (!preview.empty()) AddPreviews(outputs, s.mode, result.list, preview, s.preview);
    StopIfInterrupted();
    outputs.commit();
  });
}

}  // namespace tavlin::cli
