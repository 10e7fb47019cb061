#pragma once
// The folder form of `convert`: many pictures, one worker per picture.
#include <string>
#include <vector>

#include "cli/convert_pipeline.h"

namespace tavlin::cli {

struct BatchSettings {
  std::vector<std::string> inputs;
  std::string outputDir;
  std::string previewDir;  // empty: no previews
  int jobs = 0;            // pictures converted at once; 0 every core
  int threads = 0;         // the whole thread budget; 0 every core
  bool timings = false;
};

// Output file name of `input`: its base name with the mode's extension, or
// ".$c" for Hobeta.
std::string BatchOutputName(const std::string& input, const ConvertSettings& settings);

// Throws UsageError, before anything is converted, when two inputs would write
// the same output or an output would be one of the inputs. Returns 1 when any
// picture failed, else 0; after SIGINT or SIGTERM, once the pictures in hand are
// finished or dropped, 128 + the signal's number.
int RunBatch(const ConvertSettings& settings, const BatchSettings& batch);

}  // namespace tavlin::cli
