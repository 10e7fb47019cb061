#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/mode_option.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/output_check.h"
#include "cli/preview_file.h"
#include "cli/preview_options.h"
#include "screen/file_save.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kDecodeUsage =
    "Usage: tavlin-cli decode [options] SCREENFILE PREVIEW.png\n"
    "\n"
    "Loads a raw or Hobeta Spectrum screen file as the page of its mode would and\n"
    "writes the 256x192 preview as PNG (PPM for .ppm). A file with an extension\n"
    "starting with $ (.$c) is Hobeta: its 17-byte header is skipped; so is one under\n"
    "another name that holds exactly a valid Hobeta header and the mode's bytes, and\n"
    "a +3DOS header in front of a file under such a name (a note says so). A .mlt\n"
    "file is MultiColor with its bitmap in the screen's line order.\n"
    "  -m, --mode ns|mc|gs|mcx|3c  the mode; without it SCREENFILE's extension decides:\n"
    "                              .scr ns, .mc/.mlt mc, .gsc/.img gs, .mcx mcx, .rgb 3c\n"
    "How the preview is drawn (without these, exactly as the page shows it):\n";

struct DecodeArgs {
  ScreenMode mode = ScreenMode::Normal;
  bool strict = false;
  std::string input, preview;
  PreviewOptions options;
};

DecodeArgs Parse(Args& args) {
  PreviewOptions options;
  bool strict = false;
  const ScreenFileArgs parsed =
      ParseScreenFileArgs(args, std::string(kDecodeUsage) + kStrictHelp + kPreviewOptionsHelp, [&](Args& more) {
        if (!more.flag("--strict")) return TakePreviewOption(more, options);
        strict = true;
        return true;
      });
  if (parsed.names.size() != 2) throw UsageError("expected SCREENFILE and PREVIEW.png");
  DecodeArgs a;
  a.input = parsed.names[0];
  a.preview = parsed.names[1];
  CheckPreviewName(a.preview);
  a.mode = ModeOrExtension(parsed.mode, a.input);
  a.strict = strict;
  CheckPreviewOptions(options, a.mode);
  a.options = options;
  return a;
}

}  // namespace

int RunDecode(Args& args) {
  const DecodeArgs a = Parse(args);
  RefuseOutputsThatAreInputs({a.input}, PreviewPaths(a.mode, a.preview, a.options));
  const LoadedScreen loaded = LoadScreenFile(a.input, a.mode);
  if (loaded.shortFile()) TellWarnings({loaded.shortMessage(a.input)}, a.strict, PrintWarning);
  // The preview and its frames are saved together or not at all.
  SaveGroup outputs;
  AddPreviews(outputs, a.mode, loaded.list, a.preview, a.options);
  StopIfInterrupted();
  outputs.commit();
  const ScreenModeInfo& info = ModeInfo(a.mode);
  std::printf("%s: %.*s (%.*s), %s, %d of %d bytes read, %s\n", a.input.c_str(), int(info.title.size()),
              info.title.data(), int(info.name.size()), info.name.data(),
              loaded.hobeta ? "Hobeta" : loaded.plus3dos ? "+3DOS" : IsMltName(a.input) ? ".mlt" : "raw",
              int(loaded.bytesRead), int(loaded.bytesNeeded), loaded.shortFile() ? "short" : "complete");
  for (const std::string& note : loaded.notes(a.input)) std::fprintf(stderr, "note: %s\n", note.c_str());
  return 0;
}

}  // namespace tavlin::cli
