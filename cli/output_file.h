#pragma once
// OUTPUT and PREVIEW of the commands: a file, or "-" for standard output.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/file_save.h"

namespace tavlin::cli {

// Before any work: a usage error when two of `outputs` are "-" (standard
// output takes one file), a tavlin::Error when standard output is a terminal
// and one of them is "-". Empty names are left out.
void CheckStandardOutputUse(std::initializer_list<std::string> outputs);

// The outputs of one piece of work, all or nothing: files through a SaveGroup,
// "-" on standard output. Standard output cannot be taken back, so commit()
// writes it once every file is staged and before the files are renamed into
// place; when it fails, no file is left behind. Throws tavlin::Error naming the
// file and the reason.
class OutputGroup {
 public:
  void add(const std::string& path, std::vector<uint8_t> bytes);
  // With `later`, the files' folders are synced by it (see FolderSyncs).
  void commit(FolderSyncs* later = nullptr);

 private:
  SaveGroup files_;
  std::optional<std::vector<uint8_t>> standardOutput_;
};

// One output as a group of one.
void WriteOutput(const std::string& path, std::vector<uint8_t> bytes);

}  // namespace tavlin::cli
