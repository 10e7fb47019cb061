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
#include "cli/keep_option.h"
#include "cli/load_warnings.h"
#include "cli/method_options.h"
#include "cli/mode_option.h"
#include "cli/no_clobber.h"
#include "cli/output_check.h"
#include "cli/output_file.h"
#include "cli/preview_file.h"
#include "cli/standard_streams.h"
#include "export/export_format.h"
#include "base/error.h"
#include "screen/hobeta.h"
#include "screen/keep_file.h"
#include "screen/screen_file_kind.h"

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
    "(photo.jpg -> photo.scr, or photo.$c with --hobeta), several at once; with one\n"
    "INPUT, an -o that names a screen or export file (-o photo.scr) is OUTPUT.\n"
    "INPUT - reads standard input; OUTPUT - or --preview - writes standard output\n"
    "(one of them at most).\n"
    "  -m, --mode MODE   ns, mc, gs, mcx, 3c; ulaplus, layer2 (ZX Next); hires (Timex\n"
    "                    512x192), mc4 or mc2 (MultiColor of 8x4 or 8x2 cells);\n"
    "                    without it OUTPUT's extension decides: .scr ns, .mc mc,\n"
    "                    .gsc/.img gs, .mcx mcx, .rgb 3c, .nxi layer2, .mc4 mc4, .mc2 mc2\n"
    "An OUTPUT ending in .tap, .tzx, .sna, .szx, .z80, .mlt, .asm, .s, .h or .c is\n"
    "written as 'tavlin-cli export' writes it (give --mode); see the end of this text.\n"
    "  --hobeta          write the Hobeta header before the bytes\n"
    "  --raw             write the bytes alone; without --hobeta or --raw, an OUTPUT\n"
    "                    extension starting with $ (.$c) means Hobeta and needs --mode\n"
    "  --force-extension  write OUTPUT even under another mode's extension (a\n"
    "                    Normal Screen as .gsc), which then loads as that mode\n"
    "  -n, --no-clobber  never replace an existing file: a single OUTPUT or preview\n"
    "                    that exists fails; with -o, a picture whose screen or\n"
    "                    preview exists is skipped (default: replace)\n"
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
    "  --dither NAME     3c, layer2 and hires dithering: nearest, floyd-steinberg or\n"
    "                    stucki (default stucki)\n"
    "  --palette-out FILE  layer2: choose the 256 colours for the picture (in place of\n"
    "                    the Next's default palette), write them to FILE as .nxp and\n"
    "                    before the pixels in OUTPUT\n";

constexpr const char* kFinePaletteHelp =
    "With --method fine, --palette (below) also sets the colours converted for.\n";

constexpr const char* kConvertMoreUsage =
    "  --threads N       most worker threads (default: every core; 1: this thread only)\n"
    "  --timings         print the time of every step on standard error; setup:\n"
    "                    what is built once for the program's life (tables, threads)\n";

constexpr const char* kKeepOneScreen =
    "--keep keeps the cells of one screen: give it with a single INPUT and OUTPUT, and run "
    "'tavlin-cli convert --keep SCREENFILE INPUT OUTPUT' once for each picture";

constexpr const char* kPreviewOptionsAlone =
    "--palette, --render, --scale and --frames draw a preview: give --preview FILE (or --preview-dir DIR with -o)";

struct ConvertArgs {
  ConvertSettings settings;
  std::optional<ScreenMode> mode;
  std::optional<bool> hobeta;  // --hobeta or --raw; else OUTPUT's extension decides
  bool sample = false;
  bool recursive = false;
  bool forceExtension = false;
  bool topGiven = false;
  std::string preview;
  std::string keep;  // --keep SCREENFILE
  std::vector<std::string> positional;
  BatchSettings batch;
};

// Whether the preview options ask for a preview: under --method fine, --palette
// alone sets the colours converted for.
bool DrawsPreview(const ConvertSettings& s) {
  const PreviewOptions& p = s.preview;
  const bool paletteOnly = p.rendering == Rendering{} && p.scale == 1 && !p.frames;
  return p.given && !(s.method.method == ConvertMethod::Fine && paletteOnly);
}

void ChooseFileType(ConvertArgs& a, bool hobeta) {
  if (a.hobeta && *a.hobeta != hobeta) throw UsageError("--hobeta and --raw exclude each other");
  a.hobeta = hobeta;
}

ConvertArgs Parse(Args& args) {
  ConvertArgs a;
  ConvertSettings& s = a.settings;
  while (!args.done()) {
    if (args.common() || TakeAdjustmentOption(args, s.adjustments) || TakeFramingOption(args, s.framing) ||
        TakeExportOption(args, s.exporting) || TakePreviewOption(args, s.preview) || TakeMethodOption(args, s.method))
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
    } else if (args.flag("--force-extension")) {
      a.forceExtension = true;
    } else if (args.flag("--no-clobber", "-n")) {
      a.batch.noClobber = true;
    } else if (args.flag("--timings")) {
      a.batch.timings = true;
    } else if (auto v = args.value("--input-format")) {
      s.inputFormat = ParsePictureFormat(*v);
    } else if (auto v = args.value("--preview")) {
      a.preview = *v;
      CheckPreviewName(a.preview);
    } else if (auto v = args.value("--output-dir", "-o")) {
      a.batch.outputDir = *v;
    } else if (auto v = args.value("--keep")) {
      a.keep = *v;
    } else if (auto v = args.value("--preview-dir")) {
      a.batch.previewDir = *v;
    } else if (auto v = args.value("--jobs")) {
      a.batch.jobs = ParseInt(*v, "--jobs", 1, 1024);
    } else if (auto v = args.value("--top")) {
      s.top = ParseInt(*v, "--top", 0, 100);
      a.topGiven = true;
    } else if (auto v = args.value("--palette-out")) {
      s.paletteOut = *v;
    } else if (auto v = args.value("--depth")) {
      s.depth = ParseDepth(*v);
    } else if (auto v = args.value("--threads")) {
      a.batch.threads = ParseInt(*v, "--threads", 1, 1024);
    } else {
      a.positional.push_back(args.operand());
    }
  }
  a.batch.timings = a.batch.timings || TheConsole().verbose();
  ResolveMethodOptions(s.method, s.dither);
  CheckFraming(s.framing);
  if (s.asIs && (s.framing.framing != Framing::Width || s.framing.offset))
    throw UsageError("--as-is uses the picture without fitting; it takes no --framing");
  return a;
}

// --top and --dither steer one kind of converter each.
void CheckModeOptions(const ConvertArgs& a, ScreenMode mode) {
  const bool fine = a.settings.method.method == ConvertMethod::Fine;
  if (fine && !HasPage(mode))
    throw UsageError("--method fine converts ns, mc, gs, mcx and 3c; " + std::string(ModeInfo(mode).title) +
                     " has its own converter only");
  if (a.topGiven && fine) throw UsageError("--top sets the classic method's Top Priority: it goes with --method classic");
  if (a.topGiven)
    CheckOptionApplies("--top", mode, {ScreenMode::MultiColor, ScreenMode::MultiColor4, ScreenMode::MultiColor2,
                                       ScreenMode::DoubleMultiColor});
  if (a.settings.method.dither && !fine)
    CheckOptionApplies("--dither", mode, {ScreenMode::ThreeColor, ScreenMode::Layer2, ScreenMode::TimexHires});
}

// A screen under another mode's extension would load as that mode.
void CheckOutputExtension(ScreenMode mode, const std::string& output) {
  const std::optional<ScreenMode> other = OtherModeOfExtension(mode, output);
  if (!other) return;
  const std::string extension = std::filesystem::path(output).extension().string();
  const std::string_view own = ModeInfo(mode).extensions;
  const std::string otherTitle(ModeInfo(*other).title);
  throw Error("Cannot write " + output + " as " + std::string(ModeInfo(mode).title) + ": " + extension +
              " is the extension of " + otherTitle + " files, so it would load as " + otherTitle + "; name it ." +
              std::string(own.substr(0, own.find(';'))) + ", or give --force-extension to keep the name");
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
    throw UsageError(input + " is a folder: use -r -o OUTDIR to convert the pictures under it");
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
  CheckModeOptions(a, *a.mode);
  if (!exporting && !a.forceExtension) CheckOutputExtension(*a.mode, output);
  CheckExportOptions(a.settings.exporting, *a.mode, output);
  if (exporting && !a.settings.exporting.split) CheckExportable(*a.mode, *ExportKindFromPath(output));  // before the work
  a.settings.mode = *a.mode;
  if (!a.settings.paletteOut.empty() && a.settings.mode != ScreenMode::Layer2)
    throw UsageError("--palette-out chooses a Layer 2 palette: it goes with --mode layer2");
  if (DrawsPreview(a.settings) && a.preview.empty()) throw UsageError(kPreviewOptionsAlone);
  CheckPreviewOptions(a.settings.preview, a.settings.mode, a.preview);
  std::vector<std::string> outputs = PreviewPaths(a.settings.mode, a.preview, a.settings.preview);
  const std::vector<std::string> written =
      exporting ? ExportPaths(*a.mode, output, a.settings.exporting) : std::vector<std::string>{output};
  outputs.insert(outputs.end(), written.begin(), written.end());
  if (!a.settings.paletteOut.empty()) outputs.push_back(a.settings.paletteOut);
  if (!a.keep.empty()) {
    CheckKeepOption(a.keep, a.settings.mode);
    if (!IsStandardStream(output)) outputs.push_back(KeepFilePath(output));
  }
  if (!a.sample && !IsStandardStream(input)) RefuseOutputsThatAreInputs({input}, outputs);
  if (const std::string taken = a.batch.noClobber ? FirstExisting(outputs) : ""; !taken.empty())
    throw Error("Not replacing " + taken + ": it exists, and --no-clobber keeps it");
  if (!a.keep.empty()) a.settings.keep = ReadKeepSource(a.keep, a.settings.mode);
  ConvertPicture(a.settings, input, output, a.preview, a.batch.threads, Timings(a.batch.timings), PrintWarning);
  return 0;
}

int RunFolder(ConvertArgs& a) {
  if (a.sample || !a.preview.empty()) throw UsageError("--sample and --preview go with a single OUTPUT; with -o use --preview-dir");
  if (!a.keep.empty())
    throw UsageError(kKeepOneScreen);
  if (!a.mode) throw UsageError("with -o OUTDIR, give --mode " + std::string(kModeChoice));
  if (a.positional.empty()) throw UsageError("expected at least one INPUT after -o OUTDIR");
  for (const std::string& input : a.positional) {
    if (IsStandardStream(input)) throw UsageError("with -o OUTDIR every INPUT is a file or a folder, not -");
    if (!a.recursive && std::filesystem::is_directory(input))
      throw UsageError(input + " is a folder: use -r to convert the pictures under it");
  }
  if (a.forceExtension) throw UsageError("--force-extension goes with a single OUTPUT; with -o the mode names the files");
  CheckModeOptions(a, *a.mode);
  if (!a.settings.inputFormat.empty()) throw UsageError("--input-format goes with - (standard input) as INPUT");
  const ExportOptions& e = a.settings.exporting;
  if (e.split || e.layout || !e.label.empty() || !a.settings.paletteOut.empty())
    throw UsageError("--split, --label, --layout and --palette-out go with a single OUTPUT");
  a.settings.mode = *a.mode;
  if (DrawsPreview(a.settings) && a.batch.previewDir.empty()) throw UsageError(kPreviewOptionsAlone);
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
  return std::string(kConvertUsage) + kKeepHelp + kMethodOptionsHelp + kBlendHelp + kFramingHelp + kStrictHelp + kDepthHelp + kConvertMoreUsage + kAdjustmentHelp +
         "How --preview and --preview-dir draw the preview (without these, as the page shows it):\n" +
         kFinePaletteHelp +
         kPreviewOptionsHelp + kExportOptionsHelp + kCommonHelp;
}

namespace {

// Whether `-o path` names a file convert writes (photo.scr, x.$c, x.tap) rather than a folder.
bool NamesAnOutputFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  return ModeFromExtension(std::filesystem::path(path).extension().string()) || IsHobetaName(path) ||
         ExportKindFromPath(path);
}

}  // namespace

int RunConvert(Args& args) {
  ConvertArgs a = Parse(args);
  if (a.batch.outputDir.empty()) return RunSingle(a);
  if (!NamesAnOutputFile(a.batch.outputDir)) return RunFolder(a);
  // One picture and -o photo.scr: the file, as the single form writes it; never a folder named like a file.
  const bool onePicture = a.sample ? a.positional.empty() : a.positional.size() == 1;
  if (!a.keep.empty() && (!onePicture || a.recursive))
    throw UsageError(kKeepOneScreen);
  if (!onePicture || a.recursive || !a.batch.previewDir.empty() || a.batch.jobs)
    throw UsageError("-o " + a.batch.outputDir + " names a file, not a folder: give INPUT OUTPUT to convert one picture, "
                     "or -o with a folder's name for several");
  a.positional.push_back(a.batch.outputDir);
  a.batch.outputDir.clear();
  return RunSingle(a);
}

}  // namespace tavlin::cli
