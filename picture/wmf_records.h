#pragma once
// Function numbers of the Windows metafile records this program reads or writes.
#include <cstdint>

namespace tavlin::wmf {

inline constexpr uint16_t kEof = 0x0000;
inline constexpr uint16_t kSetMapMode = 0x0103;
inline constexpr uint16_t kSetWindowOrg = 0x020B;
inline constexpr uint16_t kSetWindowExt = 0x020C;
inline constexpr uint16_t kSetViewportOrg = 0x020D;
inline constexpr uint16_t kSetViewportExt = 0x020E;
inline constexpr uint16_t kCreateFontIndirect = 0x02FB;
inline constexpr uint16_t kPolygon = 0x0324;
inline constexpr uint16_t kScaleWindowExt = 0x0410;
inline constexpr uint16_t kScaleViewportExt = 0x0412;
inline constexpr uint16_t kEllipse = 0x0418;

}  // namespace tavlin::wmf
