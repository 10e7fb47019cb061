#include "cli/buffer_options.h"

#include "cli/args.h"

namespace tavlin::cli {

DitherMode ParseDitherMode(const std::string& name) {
  if (name == "nearest") return DitherMode::Nearest;
  if (name == "floyd-steinberg") return DitherMode::FloydSteinberg;
  if (name == "stucki") return DitherMode::Stucki;
  throw UsageError("unknown dither '" + name + "' (use nearest, floyd-steinberg or stucki)");
}

int ParseDepth(const std::string& text) {
  if (text == "16" || text == "24" || text == "32") return std::stoi(text);
  throw UsageError("--depth takes 16, 24 or 32, not '" + text + "'");
}

}  // namespace tavlin::cli
