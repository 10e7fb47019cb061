#pragma once
// SCREENFILE of the commands that read a screen file: a file, or "-" for
// standard input, whose would-be extension --input-format gives.
#include <functional>
#include <optional>
#include <string>

#include "cli/args.h"
#include "screen/screen_file.h"
#include "screen/screen_mode.h"

namespace tavlin::cli {

inline constexpr const char* kScreenModeHelp =
    "  -m, --mode MODE   ns, mc, gs, mcx, 3c; ulaplus, layer2 (ZX Next); hires (Timex\n"
    "                    512x192), mc4 or mc2 (MultiColor of 8x4 or 8x2 cells);\n"
    "                    without it SCREENFILE's extension decides: .scr ns (ulaplus\n"
    "                    when 6976 bytes long, hires when 12289), .mc/.mlt mc,\n"
    "                    .gsc/.img gs, .mcx mcx, .rgb 3c, .nxi layer2, .mc4 mc4, .mc2 mc2\n";

inline constexpr const char* kScreenFormatHelp =
    "  --input-format EXT  the extension standard input would have: scr, mc, mlt,\n"
    "                    gsc, img, mcx, rgb, nxi, mc4, mc2, or one starting with $\n"
    "                    for Hobeta\n";

struct ScreenInput {
  std::string path;
  std::optional<std::string> format;  // --input-format with its dot: ".scr", ".$c" (Hobeta)

  // The mode: `given`, else the extension of the file or of --input-format; a
  // usage error when neither tells, or for --input-format with a file.
  ScreenMode mode(std::optional<ScreenMode> given) const;
};

// The common options, -m/--mode and --input-format (into `input` and `mode`), and
// `more`, the command's own options (true for one it took); returns the names.
std::vector<std::string> ParseScreenFileOptions(Args& args, ScreenInput& input, std::optional<ScreenMode>& mode,
                                                const std::function<bool(Args&)>& more);

// The command line of a command that reads SCREENFILE into one OUTPUT: the common
// options, -m/--mode, --input-format and the two names, read into `input` and
// `output`; `more` takes the command's own options, returning true for one it took.
// Returns the mode given, which input.mode() settles once the command has checked
// OUTPUT. A usage error "expected SCREENFILE and `outputName`" unless two names are given.
std::optional<ScreenMode> ParseScreenFileArgs(Args& args, ScreenInput& input, const char* outputName,
                                              std::string& output, const std::function<bool(Args&)>& more);

// The screen of `input` as `mode`: a file as LoadScreenFile reads it, standard
// input the same way from its first bytes, a tape, snapshot or disk image as
// LoadScreenContainer does; `source`, when given, receives where in one the
// screen was found (empty for a screen file).
LoadedScreen LoadInputScreen(const ScreenInput& input, ScreenMode mode, std::string* source = nullptr);

// The warning of a short file and the notes of how it was read, as `name`;
// with `strict` a short file is refused instead (tavlin::Error).
void TellScreenNotes(const std::string& name, const LoadedScreen& loaded, bool strict = false);

}  // namespace tavlin::cli
