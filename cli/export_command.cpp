#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/export_options.h"
#include "cli/input_picture.h"
#include "cli/input_screen.h"
#include "cli/interrupt.h"
#include "cli/standard_streams.h"
#include "cli/output_check.h"
#include "export/export_format.h"
#include "screen/disk_screen.h"
#include "base/file_save.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

namespace {

constexpr const char* kExportUsage =
    "Usage: tavlin-cli export [options] [--] SCREENFILE OUTPUT\n"
    "\n"
    "Loads a screen file, tape, snapshot or disk image as decode does and writes it\n"
    "into OUTPUT, whose extension chooses what OUTPUT is:\n"
    "  .tap, .tzx        a tape that loads and shows the screen\n"
    "  .sna, .szx, .z80  a snapshot that shows it at once\n"
    "  .mlt              the multicolour screenshot emulators open (MultiColor only)\n"
    "  .asm, .s, .h, .c  the screen's parts as assembler or C data (below)\n"
    "  .trd, .scl        a TR-DOS disk image, new or existing, that gets the screen's raw\n"
    "                    file as a code file at 16384 named after SCREENFILE; IMAGE:NAME.C\n"
    "                    names it; a full disk or a name already there is refused\n"
    "Normal Screen runs on a 48K Spectrum, GigaScreen on a 128K or a Pentagon 128,\n"
    "MultiColor on a Timex TC2048 (not as .sna), 3-Color on a Pentagon 128;\n"
    "Double MultiColor cannot be shown exactly by any of them. SCREENFILE - reads\n"
    "standard input.\n";

constexpr const char* kReplaceHelp =
    "  --replace         a disk image's file of the same name is replaced (TR-DOS's ERASE)\n";

struct ExportArgs {
  ScreenMode mode = ScreenMode::Normal;
  ScreenInput input;
  std::string output;
  ExportOptions options;
  std::optional<DiskFilePath> disk;  // OUTPUT is a disk image, or a file on one
  bool replace = false;
};

ExportArgs Parse(Args& args) {
  ExportArgs a;
  const std::optional<ScreenMode> mode = ParseScreenFileArgs(args, a.input, "OUTPUT", a.output, [&](Args& more) {
    return more.flag("--replace", a.replace) || TakeExportOption(more, a.options);
  });
  a.disk = a.options.split ? std::nullopt : SplitDiskFilePath(a.output);
  if (!a.options.split && !a.disk && !ExportKindFromPath(a.output))
    throw UsageError("cannot tell what to write from '" + a.output +
                     "'; give it .tap, .tzx, .sna, .szx, .z80, .mlt, .asm, .s, .h, .c, .trd or .scl, or give --split");
  if (a.replace && !a.disk) throw UsageError("--replace goes with a .trd or .scl OUTPUT");
  a.mode = a.input.mode(mode);
  CheckExportOptions(a.options, a.mode, a.output);
  return a;
}

}  // namespace

std::string ExportHelp() {
  return std::string(kExportUsage) + kScreenModeHelp + kReplaceHelp + kScreenFormatHelp + kExportOptionsHelp +
         kCommonHelp;
}

namespace {

// The screen's raw file added to a disk image, which is replaced whole.
int ExportToDisk(const ExportArgs& a) {
  const DiskFilePath& at = *a.disk;
  if (!IsStandardStream(a.input.path) && !SplitDiskFilePath(a.input.path))
    RefuseOutputsThatAreInputs({a.input.path}, {at.image});
  LoadedScreen loaded = LoadInputScreen(a.input, a.mode);
  const std::string name = InputName(a.input.path);
  TellScreenNotes(name, loaded);
  StopIfInterrupted();
  loaded.bytes.resize(size_t(ModeInfo(a.mode).rawSize), 0);
  const DiskFile entry = ScreenDiskEntry(at, a.input.path);
  const std::vector<uint8_t> image = DiskImageWithFile(at, entry, loaded.bytes, a.replace);
  SaveGroup group;
  group.add(at.image, image);
  StopIfInterrupted();
  group.commit();
  if (!TheConsole().quiet())
    std::printf("%s: %s -> %s:%s\n", name.c_str(), std::string(ModeInfo(a.mode).title).c_str(), at.image.c_str(),
                entry.displayName().c_str());
  return 0;
}

}  // namespace

int RunExport(Args& args) {
  const ExportArgs a = Parse(args);
  if (a.disk) return ExportToDisk(a);
  const ScreenModeInfo& info = ModeInfo(a.mode);
  if (!a.options.split) CheckExportable(a.mode, *ExportKindFromPath(a.output));
  const std::vector<std::string> outputs = ExportPaths(a.mode, a.output, a.options);
  if (!IsStandardStream(a.input.path)) RefuseOutputsThatAreInputs({a.input.path}, outputs);
  LoadedScreen loaded = LoadInputScreen(a.input, a.mode);
  const std::string name = InputName(a.input.path);
  TellScreenNotes(name, loaded);
  StopIfInterrupted();
  // A short 3-Color file shows its missing planes black, as zero bytes do.
  loaded.bytes.resize(size_t(info.rawSize), 0);
  SaveGroup group;
  for (const ExportFile& file : ExportFiles(a.mode, loaded.bytes, a.output, a.options)) group.add(file.path, file.bytes);
  StopIfInterrupted();
  group.commit();
  if (!TheConsole().quiet())
    for (const std::string& output : outputs)
      std::printf("%s: %s -> %s\n", name.c_str(), std::string(info.title).c_str(), output.c_str());
  return 0;
}

}  // namespace tavlin::cli
