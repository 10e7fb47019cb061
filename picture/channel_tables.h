#pragma once
// The 256-entry tables of the brightness, contrast and addition adjustments and
// the colour maps made of them.
#include <array>
#include <cstdint>

namespace tavlin {

// Entry v is the new value of a channel whose old value is v.
using ChannelTable = std::array<uint8_t, 256>;

// A straight ramp from y1 at entry x1 to about y2 at entry x2 in 16.16 fixed
// point, each entry at most 255. Writes nothing when x2 <= x1.
void FillRamp(ChannelTable& table, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2);

// a in -255..255 (values beyond are limited to it).
ChannelTable BrightnessTable(int32_t a);
ChannelTable ContrastTable(int32_t a);
ChannelTable AdditionTable(int32_t a);

// A colour map for MapPixels: each channel through its own table.
struct ChannelTablesMap {
  ChannelTable red, green, blue;
  void operator()(uint8_t& b, uint8_t& g, uint8_t& r) const {
    b = blue[b];
    g = green[g];
    r = red[r];
  }
};

// `first`, then `second`, as one map. Only exact where channels keep 8 bits
// between the two (24 and 32 bits), not where they are cut to 5 bits.
ChannelTablesMap Then(const ChannelTablesMap& first, const ChannelTablesMap& second);

ChannelTablesMap BrightnessMap(int32_t red, int32_t green, int32_t blue);
ChannelTablesMap ContrastMap(int32_t red, int32_t green, int32_t blue);
ChannelTablesMap AdditionMap(int32_t red, int32_t green, int32_t blue);

}  // namespace tavlin
