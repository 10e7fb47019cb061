#pragma once
// The loader's entry for bytes in memory (DecodePicture), as the program reads a
// file of the given extension: any input either gives a picture within the size
// limits or a tavlin::Error; anything else is a fault.
#include <cstddef>
#include <cstdint>

#include "picture/loader/picture_loader.h"
#include "picture_fuzz.h"

// Not leaks of ours: the caches fontconfig keeps for the whole run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

inline int FuzzDecode(const uint8_t* data, size_t size, const char* extension) {
  return FuzzPicture([&] { return tavlin::DecodePicture({data, size}, extension, "input").picture; });
}
