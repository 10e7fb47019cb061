#include "cli/convert_pipeline.h"

#include <atomic>

#include "cli/adjust_options.h"
#include "convert/convert.h"
#include "export/export_format.h"
#include "picture/fit.h"
#include "picture/qt/image_files.h"
#include "picture/qt/picture_loader.h"
#include "picture/sample_picture.h"
#include "screen/error.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

Bitmap WorkingPicture(const ConvertSettings& s, const std::string& input, const Timings& timings) {
  if (input.empty()) return SamplePicture();
  if (!s.asIs) {
    const Bitmap decoded = timings.step("load", [&] { return LoadPicture(input); });
    return timings.step("fit", [&] { return FitPicture(decoded, s.depth); });
  }
  Bitmap picture = timings.step("load", [&] { return ReadImageFile(input); });
  if (picture.width() != 256 || picture.height() != 192)
    throw Error("Cannot use " + input + " as it is: it is " + std::to_string(picture.width()) + "x" +
                std::to_string(picture.height()) + ", not 256x192");
  return picture;
}

}  // namespace

void ConvertPicture(const ConvertSettings& s, const std::string& input, const std::string& output,
                    const std::string& preview, int threads, const Timings& timings) {
  const Bitmap loaded = WorkingPicture(s, input, timings);
  const Bitmap picture = timings.step("adjust", [&] { return ApplyAdjustmentOptions(loaded, s.adjustments, s.depth); });

  const std::atomic<double> top(TopPriorityFactor(s.top));
  ConvertOptions options;
  options.topPriority = &top;
  options.threads = threads;
  options.ditherMode = s.dither;
  options.screenDepth = s.depth;
  const ConvertResult result = timings.step("convert", [&] { return Convert(s.mode, picture, options); });

  timings.step("save", [&] {
    if (ExportKindFromPath(output))
      SaveExport(s.mode, result.list, output);
    else
      SaveScreenFile(output, result.list, s.hobeta);
    if (!preview.empty()) WritePng(result.preview, preview);
  });
}

}  // namespace tavlin::cli
