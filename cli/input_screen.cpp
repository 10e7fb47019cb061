#include "cli/input_screen.h"

#include <algorithm>
#include <vector>

#include "cli/console.h"
#include "cli/load_warnings.h"
#include "cli/mode_option.h"
#include "cli/standard_streams.h"
#include "export/screen_container.h"
#include "base/file_io.h"
#include "screen/hobeta.h"

namespace tavlin::cli {

namespace {

// "--input-format EXT" as an extension with its dot, checked.
std::string ScreenFormat(const std::string& value) {
  std::string format = value.starts_with('.') ? value : "." + value;
  if (!IsHobetaName(format) && !IsMltName(format) && !ModeFromExtension(format))
    throw UsageError("--input-format takes scr, mc, mlt, gsc, img, mcx, rgb, nxi, mc4, mc2 or a Hobeta extension ($c), not '" + value +
                     "'");
  return format;
}

}  // namespace

std::vector<std::string> ParseScreenFileOptions(Args& args, ScreenInput& input, std::optional<ScreenMode>& mode,
                                                const std::function<bool(Args&)>& more) {
  std::vector<std::string> names;
  while (!args.done()) {
    if (args.common()) continue;
    if (auto v = args.value("--mode", "-m"))
      mode = ParseModeOption(*v);
    else if (auto f = args.value("--input-format"))
      input.format = ScreenFormat(*f);
    else if (!more(args))
      names.push_back(args.operand());
  }
  return names;
}

std::optional<ScreenMode> ParseScreenFileArgs(Args& args, ScreenInput& input, const char* outputName,
                                              std::string& output, const std::function<bool(Args&)>& more) {
  std::optional<ScreenMode> mode;
  const std::vector<std::string> names = ParseScreenFileOptions(args, input, mode, more);
  if (names.size() != 2) throw UsageError("expected SCREENFILE and " + std::string(outputName));
  input.path = names[0];
  output = names[1];
  return mode;
}

ScreenMode ScreenInput::mode(std::optional<ScreenMode> given) const {
  if (!IsStandardStream(path)) {
    if (format) throw UsageError("--input-format goes with - (standard input) as SCREENFILE");
    // A tape, snapshot or disk image says itself which mode it holds.
    if (IsScreenContainerPath(path)) return given ? *given : LoadScreenContainer(path).mode;
    // A folder or a device is refused by its kind before its extension counts, as a picture is.
    if (!given && KindOf(path) != FileKind::Missing) CheckInputFile(path);
    return ModeOrExtension(given, path);
  }
  if (given) return *given;
  if (format && IsMltName(*format)) return ScreenMode::MultiColor;
  if (const std::optional<ScreenMode> told = format ? ModeFromExtension(*format) : std::nullopt) return *told;
  throw UsageError("give --mode " + std::string(kModeChoice) + " or --input-format for - (standard input)");
}

// Standard input is read one byte past the head, to know whether it ends there.
LoadedScreen LoadInputScreen(const ScreenInput& input, ScreenMode mode, std::string* source) {
  if (IsScreenContainerPath(input.path)) {
    ContainerLoad load = LoadScreenContainer(input.path, mode);
    if (source) *source = load.source;
    return std::move(load.screen);
  }
  if (!IsStandardStream(input.path)) return LoadScreenFile(input.path, mode);
  const size_t headSize = ScreenHeadSize(mode);
  std::vector<uint8_t> bytes = ReadStandardInput(headSize + 1);
  const int64_t size = bytes.size() <= headSize ? int64_t(bytes.size()) : -1;
  bytes.resize(std::min(bytes.size(), headSize));
  return LoadScreenHead(bytes, size, input.format.value_or(""), mode);
}

void TellScreenNotes(const std::string& name, const LoadedScreen& loaded, bool strict) {
  if (loaded.shortFile()) TellWarnings({loaded.shortMessage(name)}, strict, PrintWarning);
  for (const std::string& note : loaded.notes(name)) TheConsole().note("note: " + note);
}

}  // namespace tavlin::cli
