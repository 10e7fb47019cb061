#pragma once
// The two line orders of a 6144-byte MultiColor half (bitmap or attributes):
// plain, line y at 32y, as in the .mc file, and the Spectrum screen's
// interleaved order, as in the .mlt file's bitmap and both halves of the Timex
// hi-colour screen.
#include <cstdint>
#include <span>
#include <vector>

namespace tavlin {

// Both take exactly kBitmapSize bytes (std::invalid_argument otherwise).
std::vector<uint8_t> PlainToScreenOrder(std::span<const uint8_t> plain);
std::vector<uint8_t> ScreenToPlainOrder(std::span<const uint8_t> screen);

}  // namespace tavlin
