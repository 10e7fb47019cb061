#include "cli/output_file.h"

#include <algorithm>

#include "cli/args.h"
#include "cli/standard_streams.h"
#include "screen/file_io.h"

namespace tavlin::cli {

void CheckStandardOutputUse(std::initializer_list<std::string> outputs) {
  const auto toStdout = std::count_if(outputs.begin(), outputs.end(), IsStandardStream);
  if (toStdout > 1) throw UsageError("only one output can go to standard output (-)");
  if (toStdout == 1) CheckStandardOutputTakes();
}

void WriteOutput(const std::string& path, std::span<const uint8_t> bytes) {
  if (IsStandardStream(path))
    WriteStandardOutput(bytes);
  else
    ReplaceFileAtomically(path, bytes);
}

}  // namespace tavlin::cli
