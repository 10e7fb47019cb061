#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/commands.h"
#include "picture/loader/picture_loader.h"

namespace tavlin::cli {

int RunFormats(Args& args) {
  if (args.flag("--help", "-h")) {
    std::fputs("Usage: tavlin-cli formats\n\nLists the picture file extensions that can be loaded.\n", stdout);
    return 0;
  }
  if (!args.done()) throw UsageError("unexpected argument " + args.next());
  for (const PictureFormat& format : PictureFormats()) {
    std::string extensions;
    for (const std::string& e : format.extensions) extensions += (extensions.empty() ? "" : ", ") + e;
    std::printf("%-24s %s\n", extensions.c_str(), format.description.c_str());
  }
  return 0;
}

}  // namespace tavlin::cli
