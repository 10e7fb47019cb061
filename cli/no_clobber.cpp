#include "cli/no_clobber.h"

#include <filesystem>

#include "cli/standard_streams.h"

namespace tavlin::cli {

std::string FirstExisting(const std::vector<std::string>& outputs) {
  for (const std::string& output : outputs) {
    std::error_code ec;
    if (!IsStandardStream(output) && std::filesystem::exists(std::filesystem::symlink_status(output, ec)))
      return output;
  }
  return "";
}

}  // namespace tavlin::cli
