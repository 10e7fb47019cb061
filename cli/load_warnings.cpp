#include "cli/load_warnings.h"

#include <cstdio>

#include "screen/error.h"

namespace tavlin::cli {

void PrintWarning(const std::string& warning) { std::fprintf(stderr, "warning: %s\n", warning.c_str()); }

void TellWarnings(const std::vector<std::string>& warnings, bool strict, const WarningSink& sink) {
  if (strict && !warnings.empty()) throw Error(warnings.front() + " (refused under --strict)");
  for (const std::string& w : warnings) sink(w);
}

}  // namespace tavlin::cli
