#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "screen/disk_screen.h"

namespace tavlin::cli {

namespace {

constexpr const char* kListUsage =
    "Usage: tavlin-cli list [options] [--] IMAGE\n"
    "\n"
    "Lists the files on a TR-DOS disk image (.trd or .scl): name and type, start,\n"
    "length, sectors, and the screen mode a file's length fits, which decode and\n"
    "export read as IMAGE:NAME.C. A first line tells the disk's label, its layout,\n"
    "how many files it holds and how many sectors are free.\n";

}  // namespace

std::string ListHelp() { return std::string(kListUsage) + kCommonHelp; }

int RunList(Args& args) {
  std::string path;
  while (!args.done()) {
    if (args.common()) continue;
    if (!path.empty()) throw UsageError("expected one IMAGE");
    path = args.operand();
  }
  if (path.empty()) throw UsageError("expected IMAGE");
  if (!DiskFormatFromPath(path)) throw UsageError("list reads .trd and .scl disk images, not '" + path + "'");
  const DiskImage image = ReadDiskImageFile(path);
  std::printf("%s: %s%s, %zu file%s, %d free sectors\n", path.c_str(), image.geometry.c_str(),
              image.label.empty() ? "" : (", label \"" + image.label + "\"").c_str(), image.files.size(),
              image.files.size() == 1 ? "" : "s",
              image.freeSectors);
  for (const std::string& line : DiskCatalogueLines(image)) std::printf("%s\n", line.c_str());
  return 0;
}

}  // namespace tavlin::cli
