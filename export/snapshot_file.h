#pragma once
// A snapshot of the machine with the viewer running and every byte in place,
// so that it shows the screen at once; written by libspectrum.
#include <cstdint>
#include <vector>

#include "export/spectrum_program.h"

namespace tavlin {

enum class SnapshotFormat { Sna, Szx, Z80 };

std::vector<uint8_t> BuildSnapshot(const SpectrumProgram& program, SnapshotFormat format);

}  // namespace tavlin
