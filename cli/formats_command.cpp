#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "picture/loader/picture_loader.h"

namespace tavlin::cli {

std::string FormatsHelp() {
  return std::string("Usage: tavlin-cli formats [options]\n\nLists the picture file extensions that can be loaded.\n") +
         kCommonHelp;
}

int RunFormats(Args& args) {
  while (!args.done())
    if (!args.common()) throw UsageError("unexpected argument " + args.operand());
  for (const PictureFormat& format : PictureFormats()) {
    std::string extensions;
    for (const std::string& e : format.extensions) extensions += (extensions.empty() ? "" : ", ") + e;
    std::printf("%-24s %s\n", extensions.c_str(), format.description.c_str());
  }
  return 0;
}

}  // namespace tavlin::cli
