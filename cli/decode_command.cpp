#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/output_check.h"
#include "picture/qt/image_files.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kDecodeUsage =
    "Usage: tavlin-cli decode [options] SCREENFILE PREVIEW.png\n"
    "\n"
    "Loads a raw or Hobeta Spectrum screen file as the page of its mode would and\n"
    "writes the 256x192 preview as PNG. A file with an extension starting with $\n"
    "(.$c) is Hobeta: its 17-byte header is skipped; so is one under another name\n"
    "that holds exactly a valid Hobeta header and the mode's bytes (a note says so).\n"
    "  -m, --mode ns|mc|gs|mcx|3c  the mode; without it SCREENFILE's extension decides:\n"
    "                              .scr ns, .mc mc, .gsc/.img gs, .mcx mcx, .rgb 3c\n";

struct DecodeArgs {
  ScreenMode mode = ScreenMode::Normal;
  bool strict = false;
  std::string input, preview;
};

DecodeArgs Parse(Args& args) {
  std::optional<ScreenMode> mode;
  bool strict = false;
  std::vector<std::string> positional;
  while (!args.done()) {
    if (args.flag("--help", "-h")) {
      std::fputs(kDecodeUsage, stdout);
      std::fputs(kStrictHelp, stdout);
      std::exit(0);
    }
    if (auto v = args.value("--mode", "-m")) {
      mode = ModeFromName(*v);
      if (!mode) throw UsageError("unknown mode '" + *v + "' (use ns, mc, gs, mcx or 3c)");
    } else if (args.flag("--strict")) {
      strict = true;
    } else {
      const std::string& item = args.next();
      if (item.size() > 1 && item[0] == '-') throw UsageError("unknown option " + item);
      positional.push_back(item);
    }
  }
  if (positional.size() != 2) throw UsageError("expected SCREENFILE and PREVIEW.png");
  DecodeArgs a;
  a.input = positional[0];
  a.preview = positional[1];
  if (!mode) mode = ModeFromExtension(std::filesystem::path(a.input).extension().string());
  if (!mode) throw UsageError("cannot tell the mode from '" + a.input + "'; give --mode ns|mc|gs|mcx|3c");
  a.mode = *mode;
  a.strict = strict;
  return a;
}

}  // namespace

int RunDecode(Args& args) {
  const DecodeArgs a = Parse(args);
  RefuseOutputsThatAreInputs({a.input}, {a.preview});
  const LoadedScreen loaded = LoadScreenFile(a.input, a.mode);
  if (loaded.shortFile()) TellWarnings({loaded.shortMessage(a.input)}, a.strict, PrintWarning);
  StopIfInterrupted();
  WritePng(loaded.preview, a.preview);
  const ScreenModeInfo& info = ModeInfo(a.mode);
  std::printf("%s: %.*s (%.*s), %s, %d of %d bytes read, %s\n", a.input.c_str(), int(info.title.size()),
              info.title.data(), int(info.name.size()), info.name.data(), loaded.hobeta ? "Hobeta" : "raw",
              int(loaded.bytesRead), int(loaded.bytesNeeded), loaded.shortFile() ? "short" : "complete");
  for (const std::string& note : loaded.notes(a.input)) std::fprintf(stderr, "note: %s\n", note.c_str());
  return 0;
}

}  // namespace tavlin::cli
