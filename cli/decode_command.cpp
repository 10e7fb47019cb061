#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/input_picture.h"
#include "cli/input_screen.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/output_check.h"
#include "cli/output_file.h"
#include "cli/preview_file.h"
#include "cli/preview_options.h"
#include "cli/standard_streams.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kDecodeUsage =
    "Usage: tavlin-cli decode [options] [--] SCREENFILE PREVIEW.png\n"
    "\n"
    "Loads a raw or Hobeta Spectrum screen file as the page of its mode would and\n"
    "writes the 256x192 preview as the type PREVIEW's extension names (.png, .jpg,\n"
    ".bmp, .webp or .ppm; PNG without one). A file with an extension starting\n"
    "with $ (.$c) is Hobeta: its 17-byte header is skipped; so is one under\n"
    "another name that holds exactly a valid Hobeta header and the mode's bytes, and\n"
    "a +3DOS header in front of a file under such a name (a note says so). A .mlt\n"
    "file is MultiColor with its bitmap in the screen's line order. A tape (.tap,\n"
    ".tzx) gives its 6912-byte code block at 16384, or the screen of Tavlin's own\n"
    "viewer tape in its mode; a snapshot (.sna, .szx, .z80) the screen its machine\n"
    "shows (bank 5 or 7 on a 128K, the Timex hi-colour screen), or what Tavlin's\n"
    "viewer in it shows (both GigaScreen screens, the 3-Color planes). A TR-DOS disk\n"
    "image (.trd, .scl) gives its only screen-sized file, IMAGE:NAME.C the file\n"
    "NAME of type C on it, in the mode its length fits (see tavlin-cli list).\n"
    "SCREENFILE - reads standard input, PREVIEW - writes standard output.\n";

constexpr const char* kDrawingHelp = "How the preview is drawn (without these, exactly as the page shows it):\n";

struct DecodeArgs {
  ScreenMode mode = ScreenMode::Normal;
  bool strict = false;
  ScreenInput input;
  std::string preview;
  PreviewOptions options;
};

DecodeArgs Parse(Args& args) {
  DecodeArgs a;
  const std::optional<ScreenMode> mode = ParseScreenFileArgs(args, a.input, "PREVIEW.png", a.preview, [&](Args& more) {
    return more.flag("--strict", a.strict) || TakePreviewOption(more, a.options);
  });
  CheckPreviewName(a.preview);
  a.mode = a.input.mode(mode);
  CheckPreviewOptions(a.options, a.mode, a.preview);
  return a;
}

// How the file was read: "Hobeta", "+3DOS", ".mlt", "raw", or where in a tape,
// snapshot or disk image the screen was.
std::string LayoutName(const LoadedScreen& loaded, const ScreenInput& input, const std::string& source) {
  if (!source.empty()) return source;
  if (loaded.hobeta) return "Hobeta";
  if (loaded.plus3dos) return "+3DOS";
  return IsMltName(IsStandardStream(input.path) ? input.format.value_or("") : input.path) ? ".mlt" : "raw";
}

}  // namespace

std::string DecodeHelp() {
  return std::string(kDecodeUsage) + kScreenModeHelp + kScreenFormatHelp + kStrictHelp + kDrawingHelp + kPreviewOptionsHelp + kCommonHelp;
}

int RunDecode(Args& args) {
  const DecodeArgs a = Parse(args);
  CheckStandardOutputUse({a.preview});
  if (!IsStandardStream(a.input.path))
    RefuseOutputsThatAreInputs({a.input.path}, PreviewPaths(a.mode, a.preview, a.options));
  std::string source;
  const LoadedScreen loaded = LoadInputScreen(a.input, a.mode, &source);
  const std::string name = InputName(a.input.path);
  TellScreenNotes(name, loaded, a.strict);
  // The preview and its frames are saved together or not at all.
  OutputGroup outputs;
  AddPreviews(outputs, a.mode, loaded.bytes, a.preview, a.options);
  StopIfInterrupted();
  outputs.commit();
  const ScreenModeInfo& info = ModeInfo(a.mode);
  const std::string line = name + ": " + std::string(info.title) + " (" + std::string(info.name) + "), " +
                           LayoutName(loaded, a.input, source) + ", " + std::to_string(loaded.bytesRead) + " of " +
                           std::to_string(loaded.bytesNeeded) + " bytes read, " +
                           (loaded.shortFile() ? "short" : "complete");
  // Standard output carries the report unless it carries the preview.
  if (IsStandardStream(a.preview))
    TheConsole().note(line);
  else if (!TheConsole().quiet())
    std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace tavlin::cli
