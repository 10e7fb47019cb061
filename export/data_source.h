#pragma once
// The parts of a screen as source code: assembler that pasmo, sjasmplus and
// z88dk's assembler all accept, and a C header that is valid C89 and C++.
#include <string>
#include <vector>

#include "export/data_parts.h"

namespace tavlin {

// A comment naming the mode and each part, then for each part its label
// (LABEL_part) and db lines of 16 bytes in hex: it assembles to the parts'
// bytes and nothing else.
std::string AssemblerSource(const std::string& title, const std::vector<DataPart>& parts, const std::string& label);

// An include guard, a LABEL_PART_SIZE define and a static const unsigned char
// LABEL_part[LABEL_PART_SIZE] array for each part, in file order.
std::string CHeaderSource(const std::string& title, const std::vector<DataPart>& parts, const std::string& label);

// An identifier made from a file's name: every character but ASCII letters,
// digits and '_' becomes '_', and one that does not start with a letter gets
// "screen_" in front.
std::string DataLabel(const std::string& name);
// Whether `label` is one DataLabel could have made (an ASCII identifier starting with a letter).
bool IsDataLabel(const std::string& label);

}  // namespace tavlin
