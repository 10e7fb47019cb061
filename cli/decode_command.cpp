#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/mode_option.h"
#include "picture/qt/image_files.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kDecodeUsage =
    "Usage: tavlin-cli decode [options] SCREENFILE PREVIEW.png\n"
    "\n"
    "Loads a raw or Hobeta Spectrum screen file as the page of its mode would and\n"
    "writes the 256x192 preview as PNG. A file with an extension starting with $\n"
    "(.$c) is Hobeta: its 17-byte header is skipped.\n"
    "  -m, --mode ns|mc|gs|mcx|3c  the mode; without it SCREENFILE's extension decides:\n"
    "                              .scr ns, .mc mc, .gsc/.img gs, .mcx mcx, .rgb 3c\n";

struct DecodeArgs {
  ScreenMode mode = ScreenMode::Normal;
  std::string input, preview;
};

DecodeArgs Parse(Args& args) {
  std::optional<ScreenMode> mode;
  std::vector<std::string> positional;
  while (!args.done()) {
    if (args.flag("--help", "-h")) {
      std::fputs(kDecodeUsage, stdout);
      std::exit(0);
    }
    if (auto v = args.value("--mode", "-m")) {
      mode = ParseModeOption(*v);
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
  a.mode = ModeOrExtension(mode, a.input);
  return a;
}

}  // namespace

int RunDecode(Args& args) {
  const DecodeArgs a = Parse(args);
  const LoadedScreen loaded = LoadScreenFile(a.input, a.mode);
  WritePng(loaded.preview, a.preview);
  const ScreenModeInfo& info = ModeInfo(a.mode);
  std::printf("%s: %.*s (%.*s), %s, %d of %d bytes read, %s\n", a.input.c_str(), int(info.title.size()),
              info.title.data(), int(info.name.size()), info.name.data(), loaded.hobeta ? "Hobeta" : "raw",
              int(loaded.bytesRead), int(loaded.bytesNeeded), loaded.shortFile() ? "short" : "complete");
  if (loaded.shortFile()) std::fprintf(stderr, "warning: %s\n", loaded.shortMessage(a.input).c_str());
  return 0;
}

}  // namespace tavlin::cli
