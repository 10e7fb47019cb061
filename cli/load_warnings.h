#pragma once
// What a load survived (a truncated JPEG, a short screen file) is told to the
// user; under --strict it is a failure instead.
#include <functional>
#include <string>
#include <vector>

namespace tavlin::cli {

using WarningSink = std::function<void(const std::string& warning)>;

inline constexpr const char* kStrictHelp =
    "  --strict          refuse a file with damaged or missing data instead of using\n"
    "                    what could be read, with a warning\n";

// Prints "warning: TEXT" on standard error, unless -q.
void PrintWarning(const std::string& warning);

// Hands every warning to `sink`; with `strict`, throws tavlin::Error for the
// first one instead.
void TellWarnings(const std::vector<std::string>& warnings, bool strict, const WarningSink& sink);

}  // namespace tavlin::cli
