#pragma once
// Outputs must never replace the pictures they are made from.
#include <string>
#include <vector>

namespace tavlin::cli {

// Throws UsageError, before anything is read or written, when an output would
// be one of the inputs: the same file, whatever the names (links, "./x", hard links).
void RefuseOutputsThatAreInputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);

}  // namespace tavlin::cli
