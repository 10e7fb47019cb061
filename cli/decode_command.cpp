#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/input_picture.h"
#include "cli/interrupt.h"
#include "cli/output_check.h"
#include "cli/output_file.h"
#include "cli/preview_file.h"
#include "cli/preview_options.h"
#include "cli/standard_streams.h"
#include "screen/hobeta.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kDecodeUsage =
    "Usage: tavlin-cli decode [options] [--] SCREENFILE PREVIEW.png\n"
    "\n"
    "Loads a raw or Hobeta Spectrum screen file as the page of its mode would and\n"
    "writes the 256x192 preview as PNG (PPM for .ppm). A file with an extension\n"
    "starting with $ (.$c) is Hobeta: its 17-byte header is skipped; so is one under\n"
    "another name that holds exactly a valid Hobeta header and the mode's bytes (a\n"
    "note says so). SCREENFILE - reads standard input, PREVIEW - writes standard\n"
    "output.\n"
    "  -m, --mode ns|mc|gs|mcx|3c  the mode; without it SCREENFILE's extension decides:\n"
    "                              .scr ns, .mc mc, .gsc/.img gs, .mcx mcx, .rgb 3c\n"
    "  --input-format EXT  the extension standard input would have: scr, mc, gsc,\n"
    "                    img, mcx, rgb, or one starting with $ for Hobeta\n"
    "How the preview is drawn (without these, exactly as the page shows it):\n";

struct DecodeArgs {
  ScreenMode mode = ScreenMode::Normal;
  std::string input, preview;
  bool hobeta = false;  // for standard input
  PreviewOptions options;
};

DecodeArgs Parse(Args& args) {
  std::optional<ScreenMode> mode;
  std::optional<std::string> format;
  std::vector<std::string> positional;
  PreviewOptions options;
  while (!args.done()) {
    if (args.common() || TakePreviewOption(args, options)) continue;
    if (auto v = args.value("--mode", "-m")) {
      mode = ModeFromName(*v);
      if (!mode) throw UsageError("unknown mode '" + *v + "' (use ns, mc, gs, mcx or 3c)");
    } else if (auto v = args.value("--input-format")) {
      format = v->starts_with('.') ? *v : "." + *v;
      if (!IsHobetaName(*format) && !ModeFromExtension(*format))
        throw UsageError("--input-format takes scr, mc, gsc, img, mcx, rgb or a Hobeta extension ($c), not '" + *v +
                         "'");
    } else {
      positional.push_back(args.operand());
    }
  }
  if (positional.size() != 2) throw UsageError("expected SCREENFILE and PREVIEW.png");
  DecodeArgs a;
  a.input = positional[0];
  a.preview = positional[1];
  CheckPreviewName(a.preview);
  const bool standardInput = IsStandardStream(a.input);
  if (format && !standardInput) throw UsageError("--input-format goes with - (standard input) as SCREENFILE");
  const std::string extension = standardInput ? format.value_or("") : std::filesystem::path(a.input).extension().string();
  a.hobeta = IsHobetaName(extension);
  if (!mode) mode = ModeFromExtension(extension);
  if (!mode) throw UsageError("cannot tell the mode from '" + a.input + "'; give --mode ns|mc|gs|mcx|3c");
  a.mode = *mode;
  CheckPreviewOptions(options, a.mode, a.preview);
  a.options = options;
  return a;
}

// Standard input is read one byte past the head, to know whether it ends there.
LoadedScreen Load(const DecodeArgs& a) {
  if (!IsStandardStream(a.input)) return LoadScreenFile(a.input, a.mode);
  const size_t headSize = ScreenHeadSize(a.mode);
  std::vector<uint8_t> bytes = ReadStandardInput(headSize + 1);
  const int64_t size = bytes.size() <= headSize ? int64_t(bytes.size()) : -1;
  bytes.resize(std::min(bytes.size(), headSize));
  return LoadScreenHead(bytes, size, a.hobeta, a.mode);
}

}  // namespace

std::string DecodeHelp() { return std::string(kDecodeUsage) + kPreviewOptionsHelp + kCommonHelp; }

int RunDecode(Args& args) {
  const DecodeArgs a = Parse(args);
  CheckStandardOutputUse({a.preview});
  if (!IsStandardStream(a.input)) RefuseOutputsThatAreInputs({a.input}, PreviewPaths(a.mode, a.preview, a.options));
  const LoadedScreen loaded = Load(a);
  // The preview and its frames are saved together or not at all.
  OutputGroup outputs;
  AddPreviews(outputs, a.mode, loaded.list, a.preview, a.options);
  StopIfInterrupted();
  outputs.commit();
  const ScreenModeInfo& info = ModeInfo(a.mode);
  const std::string name = InputName(a.input);
  const std::string line = name + ": " + std::string(info.title) + " (" + std::string(info.name) + "), " +
                           (loaded.hobeta ? "Hobeta" : "raw") + ", " + std::to_string(loaded.bytesRead) + " of " +
                           std::to_string(loaded.bytesNeeded) + " bytes read, " +
                           (loaded.shortFile() ? "short" : "complete");
  // Standard output carries the report unless it carries the preview.
  if (IsStandardStream(a.preview))
    TheConsole().note(line);
  else if (!TheConsole().quiet())
    std::printf("%s\n", line.c_str());
  if (loaded.shortFile()) TheConsole().warning(loaded.shortMessage(name));
  for (const std::string& note : loaded.notes(name)) TheConsole().note("note: " + note);
  return 0;
}

}  // namespace tavlin::cli
