#pragma once
// The folder form of `convert`: many pictures, one worker per picture.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/convert_pipeline.h"

namespace tavlin::cli {

// One picture to convert and the folder under OUTDIR (and the preview folder)
// that receives its output: empty for an INPUT named on the command line, the
// picture's folder relative to the named folder for one found by -r. A folder
// that -r cannot read is one too, with `failure` telling why: it is reported as
// a failed picture and the others are converted.
struct BatchInput {
  std::string path;
  std::filesystem::path folder;
  std::string failure;
};

struct BatchSettings {
  std::vector<BatchInput> inputs;
  std::string outputDir;
  std::string previewDir;  // empty: no previews
  int jobs = 0;            // pictures converted at once; 0 as many as cores and memory allow
  int threads = 0;         // the whole thread budget; 0 every core
  bool timings = false;
  bool noClobber = false;  // a picture whose screen or preview exists is skipped
};

// The pictures named by `inputs`: each as it is, except that with `recursive`
// a folder stands for every picture under it whose extension a reader has, in
// name order, and for every folder under it that cannot be read.
std::vector<BatchInput> CollectInputs(const std::vector<std::string>& inputs, bool recursive);

// Output file name of `input`: its base name with the mode's extension, or
// ".$c" for Hobeta.
std::string BatchOutputName(const std::string& input, const ConvertSettings& settings);

// Throws UsageError, before anything is converted, when two inputs would write
// the same output or an output would be one of the inputs. With noClobber a
// picture whose outputs exist is skipped, a note naming it. Returns 1 when any
// picture failed, else 0; after SIGINT or SIGTERM, once the pictures in hand are
// finished or dropped, 128 + the signal's number.
int RunBatch(const ConvertSettings& settings, const BatchSettings& batch);

}  // namespace tavlin::cli
