#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/adjust_options.h"
#include "cli/batch_convert.h"
#include "cli/buffer_options.h"
#include "cli/commands.h"
#include "cli/convert_pipeline.h"
#include "cli/export_options.h"
#include "cli/framing_options.h"
#include "cli/input_picture.h"
#include "cli/load_warnings.h"
#include "cli/mode_option.h"
#include "export/export_format.h"
#include "cli/output_check.h"
#include "cli/output_file.h"
#include "cli/preview_file.h"
#include "cli/standard_streams.h"
#include "screen/error.h"
#include "screen/hobeta.h"

namespace tavlin::cli {

namespace {

constexpr const char* kConvertUsage =
    "Usage: tavlin-cli convert [options] [--] INPUT OUTPUT\n"
    "       tavlin-cli convert [options] --sample OUTPUT\n"
    "       tavlin-cli convert [options] -m MODE -o OUTDIR [-r] [--] INPUT...\n"
    "\n"
    "Converts INPUT into a Spectrum screen file OUTPUT: the page's bytes, raw or\n"
    "after a Hobeta header built from OUTPUT's file name. With -o, converts every\n"
    "INPUT into OUTDIR, each named after its input with the mode's extension\n"
    "(photo.jpg -> photo.scr, or photo.$c with --hobeta), several at once.\n"
    "INPUT - reads standard input; OUTPUT - or --preview - writes standard output\n"
    "(one of them at most).\n"
    "  -m, --mode MODE   ns, mc, gs, mcx, 3c; hires (Timex 512x192), mc4 or mc2\n"
    "                    (MultiColor of 8x4 or 8x2 cells); without it OUTPUT's\n"
    "                    extension decides: .scr ns (hires when 12289 bytes long),\n"
    "                    .mc mc, .gsc/.img gs, .mcx mcx, .rgb 3c, .mc4 mc4, .mc2 mc2\n"
    "An OUTPUT ending in .tap, .tzx, .sna, .szx, .z80, .mlt, .asm, .s, .h or .c is\n"
    "written as 'tavlin-cli export' writes it (give --mode); see the end of this text.\n"
    "  --hobeta          write the Hobeta header before the bytes\n"
    "  --raw             write the bytes alone; without --hobeta or --raw, an OUTPUT\n"
    "                    extension starting with $ (.$c) means Hobeta and needs --mode\n"
    "  --as-is           INPUT is a 256x192 picture used without fitting (hires:\n"
    "                    or 512x192)\n"
    "  --sample          convert the built-in sample picture instead of INPUT\n"
    "  --input-format EXT  the picture format of standard input, by file extension\n"
    "                    (default: told by its first bytes; Targa needs it)\n"
    "  --preview FILE    also write the 256x192 preview (512x192 for hires) as the\n"
    "                    type FILE's extension names (.png, .jpg, .bmp, .webp or\n"
    "                    .ppm), drawn as the options below the list say\n"
    "  -o, --output-dir DIR  convert every INPUT into DIR (created when missing)\n"
    "  -r, --recursive   with -o, an INPUT folder stands for the pictures under it\n"
    "                    (by known extension), written to DIR with their folders\n"
    "  --preview-dir DIR also write each preview as PNG into DIR (with -o; PPM\n"
    "                    in a build without Qt)\n"
    "  --jobs N          pictures converted at once with -o (default: every core, as\n"
    "                    many as the free memory holds)\n"
    "  --top N           Top Priority 0..100 for mc, mc4, mc2 and mcx (default 75)\n"
    "  --dither NAME     3c and hires dithering: nearest, floyd-steinberg or stucki\n"
    "                    (default stucki)\n";

constexpr const char* kConvertMoreUsage =
    "  --threads N       most worker threads (default: every core; 1: this thread only)\n"
    "  --timings         print the time of every step on standard error; setup:\n"
    "                    what is built once for the program's life (tables, threads)\n";

constexpr const char* kPreviewOptionsAlone =
    "--palette, --render, --scale and --frames draw a preview: give --preview FILE (or --preview-dir DIR with -o)";

struct ConvertArgs {
  ConvertSettings settings;
  std::optional<ScreenMode> mode;
  std::optional<bool> hobeta;  // --hobeta or --raw; else OUTPUT's extension decides
  bool sample = false;
  bool recursive = false;
  std::string preview;
  std::vector<std::string> positional;
  BatchSettings batch;
};

void ChooseFileType(ConvertArgs& a, bool hobeta) {
  if (a.hobeta && *a.hobeta != hobeta) throw UsageError("--hobeta and --raw exclude each other");
  a.hobeta = hobeta;
}

ConvertArgs Parse(Args& args) {
  ConvertArgs a;
  ConvertSettings& s = a.settings;
  while (!args.done()) {
    if (args.common() || TakeAdjustmentOption(args, s.adjustments) || TakeFramingOption(args, s.framing) ||
        TakeExportOption(args, s.exporting) || TakePreviewOption(args, s.preview))
      continue;
    if (auto v = args.value("--mode", "-m")) {
      a.mode = ParseModeOption(*v);
    } else if (args.flag("--hobeta")) {
      ChooseFileType(a, true);
    } else if (args.flag("--raw")) {
      ChooseFileType(a, false);
    } else if (args.flag("--as-is")) {
      s.asIs = true;
    } else if (args.flag("--strict")) {
      s.strict = true;
    } else if (args.flag("--sample")) {
      a.sample = true;
    } else if (args.flag("--recursive", "-r")) {
      a.recursive = true;
    } else if (args.flag("--timings")) {
      a.batch.timings = true;
    } else if (auto v = args.value("--input-format")) {
      s.inputFormat = ParsePictureFormat(*v);
    } else if (auto v = args.value("--preview")) {
      a.preview = *v;
      CheckPreviewName(a.preview);
    } else if (auto v = args.value("--output-dir", "-o")) {
      a.batch.outputDir = *v;
    } else if (auto v = args.value("--preview-dir")) {
      a.batch.previewDir = *v;
    } else if (auto v = args.value("--jobs")) {
      a.batch.jobs = ParseInt(*v, "--jobs", 1, 1024);
    } else if (auto v = args.value("--top")) {
      s.top = ParseInt(*v, "--top", 0, 100);
    } else if (auto v = args.value("--dither")) {
      s.dither = ParseDitherMode(*v);
    } else if (auto v = args.value("--depth")) {
      s.depth = ParseDepth(*v);
    } else if (auto v = args.value("--threads")) {
      a.batch.threads = ParseInt(*v, "--threads", 1, 1024);
    } else {
      a.positional.push_back(args.operand());
    }
  }
  a.batch.timings = a.batch.timings || TheConsole().verbose();
  CheckFraming(s.framing);
  if (s.asIs && (s.framing.framing != Framing::Width || s.framing.offset))
    throw UsageError("--as-is uses the picture without fitting; it takes no --framing");
  return a;
}

int RunSingle(ConvertArgs& a) {
  if (!a.batch.previewDir.empty() || a.batch.jobs || a.recursive)
    throw UsageError("--preview-dir, --jobs and -r go with -o OUTDIR");
  const size_t wanted = a.sample ? 1 : 2;
  if (a.positional.size() > 2 && !a.sample)
    throw UsageError("expected INPUT and OUTPUT; to convert several pictures give -o OUTDIR");
  if (a.positional.size() != wanted)
    throw UsageError(!a.sample               ? "expected INPUT and OUTPUT"
                     : a.positional.empty() ? "expected OUTPUT after --sample"
                                            : "--sample converts the built-in picture: give OUTPUT alone, no INPUT");
  const std::string input = a.sample ? "" : a.positional[0];
  const std::string& output = a.positional.back();
  if (!input.empty() && std::filesystem::is_directory(input))
    throw Error(input + " is a folder; give -r -o OUTDIR to convert the pictures under it");
  if (!a.settings.inputFormat.empty() && !IsStandardStream(input))
    throw UsageError("--input-format goes with - (standard input) as INPUT");
  const bool exporting = IsExportOutput(a.settings, output);
  if (a.settings.exporting.split && IsStandardStream(output))
    throw UsageError("--split writes files named after OUTPUT, not standard output");
  // Split parts are raw, so a screen file's extension may tell their mode.
  if (exporting && !a.settings.exporting.split) {
    if (a.hobeta) throw UsageError("--hobeta and --raw go with a screen file, not with " + output);
    if (!a.mode) throw UsageError("give --mode " + std::string(kModeChoice) + " for " + output);
  }
  CheckStandardOutputUse({output, a.preview});
  if (a.settings.exporting.split && a.hobeta == true) throw UsageError("--split writes raw parts, not Hobeta");
  a.settings.hobeta = !exporting && (a.hobeta ? *a.hobeta : IsHobetaName(output));
  if (!a.mode) {
    if (IsStandardStream(output)) throw UsageError("give --mode " + std::string(kModeChoice) + " for - (standard output) as OUTPUT");
    a.mode = ModeFromExtension(std::filesystem::path(output).extension().string());
    if (!a.mode) throw UsageError("cannot tell the mode from '" + output + "'; give --mode " + std::string(kModeChoice));
  }
  CheckExportOptions(a.settings.exporting, *a.mode, output);
  if (exporting && !a.settings.exporting.split) CheckExportable(*a.mode, *ExportKindFromPath(output));  // before the work
  a.settings.mode = *a.mode;
  if (a.settings.preview.given && a.preview.empty()) throw UsageError(kPreviewOptionsAlone);
  CheckPreviewOptions(a.settings.preview, a.settings.mode, a.preview);
  if (!a.sample && !IsStandardStream(input)) {
    std::vector<std::string> outputs = PreviewPaths(a.settings.mode, a.preview, a.settings.preview);
    const std::vector<std::string> written = exporting
                                                 ? ExportPaths(*a.mode, output, a.settings.exporting)
                                                 : std::vector<std::string>{output};
    outputs.insert(outputs.end(), written.begin(), written.end());
    RefuseOutputsThatAreInputs({input}, outputs);
  }
  ConvertPicture(a.settings, input, output, a.preview, a.batch.threads, Timings(a.batch.timings), PrintWarning);
  return 0;
}

int RunFolder(ConvertArgs& a) {
  if (a.sample || !a.preview.empty()) throw UsageError("--sample and --preview go with a single OUTPUT; with -o use --preview-dir");
  if (!a.mode) throw UsageError("with -o OUTDIR, give --mode " + std::string(kModeChoice));
  if (a.positional.empty()) throw UsageError("expected at least one INPUT after -o OUTDIR");
  for (const std::string& input : a.positional)
    if (IsStandardStream(input)) throw UsageError("with -o OUTDIR every INPUT is a file or a folder, not -");
  if (!a.settings.inputFormat.empty()) throw UsageError("--input-format goes with - (standard input) as INPUT");
  const ExportOptions& e = a.settings.exporting;
  if (e.split || e.layout || !e.label.empty()) throw UsageError("--split, --label and --layout go with a single OUTPUT");
  a.settings.mode = *a.mode;
  if (a.settings.preview.given && a.batch.previewDir.empty()) throw UsageError(kPreviewOptionsAlone);
  CheckPreviewOptions(a.settings.preview, a.settings.mode, a.batch.previewDir);
  a.settings.hobeta = a.hobeta.value_or(false);
  a.batch.inputs = CollectInputs(a.positional, a.recursive);
  if (a.batch.inputs.empty()) {
    // Only folders give no pictures: every file given counts.
    std::string folders;
    for (const std::string& input : a.positional) folders += (folders.empty() ? "" : ", ") + input;
    throw Error("no pictures to convert: " + folders + (a.positional.size() == 1 ? " holds" : " hold") +
                " none with a known extension ('tavlin-cli formats' lists them)");
  }
  return RunBatch(a.settings, a.batch);
}

}  // namespace

std::string ConvertHelp() {
  return std::string(kConvertUsage) + kFramingHelp + kStrictHelp + kDepthHelp + kConvertMoreUsage + kAdjustmentHelp +
         "How --preview and --preview-dir draw the preview (without these, as the page shows it):\n" +
         kPreviewOptionsHelp + kExportOptionsHelp + kCommonHelp;
}

int RunConvert(Args& args) {
  ConvertArgs a = Parse(args);
  return a.batch.outputDir.empty() ? RunSingle(a) : RunFolder(a);
}

}  // namespace tavlin::cli
