#include "picture/channel_tables.h"

#include <algorithm>

namespace tavlin {

void FillRamp(ChannelTable& table, uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  const int32_t n = int32_t(x2) - int32_t(x1);
  if (n <= 0) return;
  const int32_t step = (int32_t(y2) - int32_t(y1) + 1) * 65536 / n;
  // Unsigned on purpose: a falling ramp's negative step wraps back into range.
  for (int32_t k = 0; k <= n; ++k)
    table[size_t(x1 + k)] = uint8_t(std::min<uint32_t>(255, (uint32_t(y1) * 65536 + uint32_t(k) * uint32_t(step)) / 65536));
}

ChannelTable BrightnessTable(int32_t a) {
  a = std::clamp(a, -255, 255);
  ChannelTable table{};
  if (a < 0)
    FillRamp(table, 0, 0, 255, uint8_t(255 + a));
  else
    FillRamp(table, 0, uint8_t(a), 255, 255);
  return table;
}

ChannelTable ContrastTable(int32_t a) {
  a = std::clamp(a, -255, 255);
  ChannelTable table{};
  if (a < 0) {
    FillRamp(table, 0, uint8_t(-a), 255, uint8_t(255 + a));
    return table;
  }
  std::fill(table.begin(), table.begin() + a, uint8_t(0));
  FillRamp(table, uint8_t(a), 0, uint8_t(255 - a), 255);
  std::fill(table.begin() + (256 - a), table.end(), uint8_t(255));
  return table;
}

ChannelTable AdditionTable(int32_t a) {
  a = std::clamp(a, -255, 255);
  ChannelTable table{};
  for (int32_t v = 0; v < 256; ++v) table[size_t(v)] = uint8_t(std::clamp(v + a, 0, 255));
  return table;
}

ChannelTablesMap Then(const ChannelTablesMap& first, const ChannelTablesMap& second) {
  ChannelTablesMap both;
  for (size_t v = 0; v < 256; ++v) {
    both.red[v] = second.red[first.red[v]];
    both.green[v] = second.green[first.green[v]];
    both.blue[v] = second.blue[first.blue[v]];
  }
  return both;
}

ChannelTablesMap BrightnessMap(int32_t red, int32_t green, int32_t blue) {
  return {BrightnessTable(red), BrightnessTable(green), BrightnessTable(blue)};
}

ChannelTablesMap ContrastMap(int32_t red, int32_t green, int32_t blue) {
  return {ContrastTable(red), ContrastTable(green), ContrastTable(blue)};
}

ChannelTablesMap AdditionMap(int32_t red, int32_t green, int32_t blue) {
  return {AdditionTable(red), AdditionTable(green), AdditionTable(blue)};
}

}  // namespace tavlin
