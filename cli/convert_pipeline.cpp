#include "cli/convert_pipeline.h"

#include <atomic>
#include <filesystem>
#include <new>
#include <optional>

#include "cli/adjust_options.h"
#include "cli/console.h"
#include "cli/input_picture.h"
#include "cli/interrupt.h"
#include "cli/output_file.h"
#include "cli/preview_file.h"
#include "cli/standard_streams.h"
#include "convert/convert.h"
#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/picture_header.h"
#include "picture/sample_picture.h"
#include "base/error.h"
#include "screen/keep_file.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

// `size` receives the loaded picture's, for a later "not enough memory".
Bitmap WorkingPicture(const ConvertSettings& s, const std::string& input, const Timings& timings,
                      const WarningSink& warn, std::optional<PictureDimensions>& size) {
  if (input.empty()) return SamplePicture();
  LoadedPicture loaded = timings.step("load", [&] { return LoadInputPicture(input, s.inputFormat); });
  size = PictureDimensions{loaded.picture.width(), loaded.picture.height()};
  TellWarnings(loaded.warnings, s.strict, warn);
  StopIfInterrupted();
  const Bitmap decoded = std::move(loaded.picture);
  if (!s.asIs) return timings.step("fit", [&] { return FitPicture(decoded, s.depth, s.framing); });
  // Timex hi-res also takes a picture of its own 512x192 pixels.
  return AsIsPicture(decoded, input, s.mode == ScreenMode::TimexHires);
}

// The file name a Hobeta header is built from: OUTPUT's, or on standard output
// the input's base name ("screen" for the sample and standard input).
std::string HobetaName(const std::string& input, const std::string& output) {
  if (!IsStandardStream(output)) return output;
  const bool named = !input.empty() && !IsStandardStream(input);
  return (named ? std::filesystem::path(input).stem().string() : "screen") + ".$c";
}

}  // namespace

bool IsExportOutput(const ConvertSettings& settings, const std::string& output) {
  return settings.exporting.split || ExportKindFromPath(output).has_value();
}

namespace {

void Run(const ConvertSettings& s, const std::string& input, const std::string& output, const std::string& preview,
         int threads, const Timings& timings, const WarningSink& warn, const std::function<void()>& saving,
         FolderSyncs* folderSyncs, std::optional<PictureDimensions>& size) {
  const Bitmap loaded = WorkingPicture(s, input, timings, warn, size);
  StopIfInterrupted();
  const Bitmap picture = timings.step("adjust", [&] { return ApplyAdjustmentOptions(loaded, s.adjustments, s.depth); });

  const std::atomic<double> top(TopPriorityFactor(s.top));
  ConvertOptions options;
  options.topPriority = &top;
  options.threads = threads;
  options.ditherMode = s.dither;
  options.screenDepth = s.depth;
  options.choosePalette = !s.paletteOut.empty();
  options.method = s.method.method;
  options.fine = s.method.fine;
  options.fine.palette = s.preview.chosenPalette();
  timings.stepIfDone("setup", [&] { return PrepareConversion(s.mode, threads); });
  const auto convert = [&] { return timings.step("convert", [&] { return Convert(s.mode, picture, options); }); };
  // Without marks, the cells kept are those where SCREENFILE differs from the plain conversion.
  std::optional<ConvertResult> plain;
  if (!s.keep || !s.keep->marks) plain = convert();
  std::optional<KeptScreen> keep;
  if (s.keep) {
    StopIfInterrupted();
    keep = KeptScreenOf(*s.keep, s.mode, plain ? plain->bytes : std::vector<uint8_t>());
    options.keep = &*keep;
  }
  const ConvertResult result = plain && (!keep || keep->cells.empty()) ? std::move(*plain) : convert();
  StopIfInterrupted();

  const bool exporting = IsExportOutput(s, output);
  std::vector<ExportFile> files =
      exporting ? ExportFiles(s.mode, result.bytes, output, s.exporting)
                : std::vector<ExportFile>{{output, ScreenFileBytes(HobetaName(input, output), result.bytes, s.hobeta)}};
  if (!s.paletteOut.empty())
    files.push_back({s.paletteOut, std::vector<uint8_t>(result.bytes.begin(), result.bytes.begin() + kLayer2PaletteSize)});
  const ScreenModeInfo& info = ModeInfo(s.mode);
  const std::optional<ExportKind> kind = ExportKindFromPath(output);
  const std::string type = s.exporting.split ? "split parts"
                           : kind            ? std::string(ExportInfo(*kind).description)
                           : s.hobeta        ? "Hobeta"
                                             : "raw";
  for (const ExportFile& file : files)
    TheConsole().detail((input.empty() ? std::string("the sample picture") : InputName(input)) + ": " +
                        std::string(info.title) + " (" + std::string(info.name) + "), " + type + ", " +
                        std::to_string(file.bytes.size()) + " bytes to " +
                        (IsStandardStream(file.path) ? kStandardOutputName : file.path));
  const std::optional<KeepFileSave> marks =
      keep && !IsStandardStream(output) ? KeepFileToSave(output, keep->cells) : std::nullopt;
  if (keep) {
    const int count = keep->cells.count();
    TheConsole().detail(s.keep->path + ": " + std::to_string(count) + (count == 1 ? " cell" : " cells") + " kept" +
                        (s.keep->marks ? " as its marks file lists" : " where it differs from the conversion") +
                        (marks ? ", marks to " + marks->path : ""));
  }
  // The screen, its preview and its marks are saved together or not at all.
  timings.step("save", [&] {
    if (saving) saving();
    OutputGroup outputs;
    for (ExportFile& file : files) outputs.add(file.path, std::move(file.bytes));
    if (marks) outputs.add(marks->path, std::vector<uint8_t>(marks->text.begin(), marks->text.end()));
    if (!preview.empty()) AddPreviews(outputs, s.mode, result.bytes, preview, s.preview);
    StopIfInterrupted();
    outputs.commit(folderSyncs);
  });
}

}  // namespace

void ConvertPicture(const ConvertSettings& s, const std::string& input, const std::string& output,
                    const std::string& preview, int threads, const Timings& timings, const WarningSink& warn,
                    const std::function<void()>& saving, FolderSyncs* folderSyncs) {
  std::optional<PictureDimensions> size;
  try {
    Run(s, input, output, preview, threads, timings, warn, saving, folderSyncs, size);
  } catch (const std::bad_alloc&) {
    throw Error(NotEnoughMemory(input.empty() ? std::string("the sample picture") : InputName(input), size));
  }
}

}  // namespace tavlin::cli
