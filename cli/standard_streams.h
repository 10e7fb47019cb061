#pragma once
// "-" as a file name: standard input for a file that is read, standard output
// for one that is written.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavlin::cli {

inline constexpr const char* kStandardInputName = "(standard input)";
inline constexpr const char* kStandardOutputName = "(standard output)";

inline bool IsStandardStream(const std::string& path) { return path == "-"; }

// At most `maxBytes` bytes of standard input (fewer when it ends first), held
// in little more than what was read. Throws tavlin::Error with the system's
// reason when it cannot be read, Interrupted when a signal comes meanwhile.
std::vector<uint8_t> ReadStandardInput(size_t maxBytes);

// Throws tavlin::Error when standard output is a terminal: the binary files
// this program writes would garble it.
void CheckStandardOutputTakes();

// Writes every byte; throws tavlin::Error with the system's reason (a closed
// pipe is "Broken pipe"), Interrupted when a signal comes meanwhile.
void WriteStandardOutput(std::span<const uint8_t> bytes);

}  // namespace tavlin::cli
