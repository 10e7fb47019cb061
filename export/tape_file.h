#pragma once
// A tape that loads and shows a page's screen: a BASIC loader, then the viewer
// and the screen data as bytes blocks, written by libspectrum as .tap or .tzx.
#include <cstdint>
#include <string>
#include <vector>

#include "export/spectrum_program.h"

namespace tavlin {

enum class TapeFormat { Tap, Tzx };

// `name` is the program name of every block (first 10 characters, blanks after).
std::vector<uint8_t> BuildTape(const SpectrumProgram& program, const std::string& name, TapeFormat format);

// The 10-character tape name for `name`: characters outside printable ASCII
// (each byte of a multi-byte one) become '?', blanks pad it.
std::string TapeName(const std::string& name);

}  // namespace tavlin
