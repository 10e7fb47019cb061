#include "cli/output_file.h"

#include <algorithm>

#include "cli/args.h"
#include "cli/standard_streams.h"

namespace tavlin::cli {

void CheckStandardOutputUse(std::initializer_list<std::string> outputs) {
  const auto toStdout = std::count_if(outputs.begin(), outputs.end(), IsStandardStream);
  if (toStdout > 1) throw UsageError("only one output can go to standard output (-)");
  if (toStdout == 1) CheckStandardOutputTakes();
}

void OutputGroup::add(const std::string& path, std::vector<uint8_t> bytes) {
  if (IsStandardStream(path))
    standardOutput_ = std::move(bytes);
  else
    files_.add(path, bytes);
}

void OutputGroup::commit(FolderSyncs* later) {
  if (standardOutput_) WriteStandardOutput(*standardOutput_);
  files_.commit(later);
}

void WriteOutput(const std::string& path, std::vector<uint8_t> bytes) {
  OutputGroup output;
  output.add(path, std::move(bytes));
  output.commit();
}

}  // namespace tavlin::cli
