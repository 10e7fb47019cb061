#pragma once
// The drawing code of one 3-Color plane for the Pentagon viewer
// (export/viewers/three_color_plane.inc), put together from the assembled
// pieces with the plane's bytes as their operands.
#include <cstdint>
#include <span>
#include <vector>

namespace tavlin {

// `plane`: 6144 bytes in screen order.
std::vector<uint8_t> ThreeColorPlaneCode(std::span<const uint8_t> plane);

// The plane whose code ThreeColorPlaneCode made, from the operands alone;
// the caller checks the rest by making the code again. Throws
// std::invalid_argument when `code` is not the plane code's size.
std::vector<uint8_t> ThreeColorPlaneFromCode(std::span<const uint8_t> code);

}  // namespace tavlin
