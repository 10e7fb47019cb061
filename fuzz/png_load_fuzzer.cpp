// Reads the input as the program reads a .png file, through the loader.
#include "picture_decode_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzDecode(data, size, "png"); }
