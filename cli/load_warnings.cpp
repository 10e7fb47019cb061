#include "cli/load_warnings.h"

#include "cli/console.h"
#include "base/error.h"

namespace tavlin::cli {

void PrintWarning(const std::string& warning) { TheConsole().warning(warning); }

void TellWarnings(const std::vector<std::string>& warnings, bool strict, const WarningSink& sink) {
  if (strict && !warnings.empty()) throw Error(warnings.front() + " (refused under --strict)");
  for (const std::string& w : warnings) sink(w);
}

}  // namespace tavlin::cli
