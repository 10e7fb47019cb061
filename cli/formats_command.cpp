#include <cstdio>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "picture/loader/picture_loader.h"
#include "screen/screen_mode.h"

namespace tavlin::cli {

std::string FormatsHelp() {
  return std::string("Usage: tavlin-cli formats [options]\n\nLists the picture file extensions that can be loaded.\n"
                     "  --screens         list the screen modes instead: name, title, raw file\n"
                     "                    extensions and size in bytes\n") +
         kCommonHelp;
}

namespace {

void ListScreenModes() {
  for (const ScreenModeInfo& info : EveryScreenMode()) {
    std::string extensions;
    for (std::string_view rest = info.extensions; !rest.empty();) {
      const size_t end = rest.find(';');
      extensions += (extensions.empty() ? "." : ", .") + std::string(rest.substr(0, end));
      rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
    }
    std::printf("%-8s %-18s %-12s %d\n", std::string(info.name).c_str(), std::string(info.title).c_str(),
                extensions.c_str(), info.rawSize);
  }
}

}  // namespace

int RunFormats(Args& args) {
  bool screens = false;
  while (!args.done())
    if (!args.common() && !args.flag("--screens", screens)) throw UsageError("unexpected argument " + args.operand());
  if (screens) {
    ListScreenModes();
    return 0;
  }
  for (const PictureFormat& format : PictureFormats()) {
    std::string extensions;
    for (const std::string& e : format.extensions) extensions += (extensions.empty() ? "" : ", ") + e;
    std::printf("%-24s %s\n", extensions.c_str(), format.description.c_str());
  }
  return 0;
}

}  // namespace tavlin::cli
