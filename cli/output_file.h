#pragma once
// OUTPUT and PREVIEW of the commands: a file, or "-" for standard output.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace tavlin::cli {

// Before any work: a usage error when two of `outputs` are "-" (standard
// output takes one file), a tavlin::Error when standard output is a terminal
// and one of them is "-". Empty names are left out.
void CheckStandardOutputUse(std::initializer_list<std::string> outputs);

// `bytes` as the file `path`, replaced only by a complete new file, or on
// standard output for "-". Throws tavlin::Error naming the file and the reason.
void WriteOutput(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tavlin::cli
