#pragma once
// Spreading a decided pixel's colour error onto pixels not yet decided, for
// the Normal Screen, MultiColor and GigaScreen converters. Every share is added into its
// plane cell on its own, rounded once (AddShare). Shares that land in the
// planes' margins are lost.
#include "convert/planes.h"
#include "convert/pixel_pick.h"

namespace tavlin {

inline void AddShares(Planes& planes, int y, int x, const PixelError& e, extended share) {
  AddShare(planes.b(y, x), e.b, share);
  AddShare(planes.g(y, x), e.g, share);
  AddShare(planes.r(y, x), e.r, share);
}

// 3/8 to the next pixel of the cell; from a cell's last pixel 3/64 into each of
// the next cell's eight pixels on the same line.
inline void SpreadRight(Planes& planes, int y, int x, const PixelError& e) {
  if (x % 8 < 7) {
    AddShares(planes, y, x + 1, e, 3.0 / 8);
    return;
  }
  for (int k = 1; k <= 8; ++k) AddShares(planes, y, x + k, e, 3.0 / 64);
}

// 1/8, 3/8 and 1/8 into the line below at x - 1, x and x + 1.
inline void SpreadBelow(Planes& planes, int y, int x, const PixelError& e) {
  AddShares(planes, y + 1, x - 1, e, 1.0 / 8);
  AddShares(planes, y + 1, x, e, 3.0 / 8);
  AddShares(planes, y + 1, x + 1, e, 1.0 / 8);
}

// From the bottom line of a cell row: the same three shares spread evenly over
// the eight lines of the next cell row, 1/64, 3/64 and 1/64 into each.
inline void SpreadBelowCellRow(Planes& planes, int y, int x, const PixelError& e) {
  for (int k = 1; k <= 8; ++k) {
    AddShares(planes, y + k, x - 1, e, 1.0 / 64);
    AddShares(planes, y + k, x, e, 3.0 / 64);
    AddShares(planes, y + k, x + 1, e, 1.0 / 64);
  }
}

// Normal Screen and GigaScreen, 8x8 cells: to the right, and below within
// the cell row or, from its bottom line, over the whole next cell row.
inline void SpreadOverCells(Planes& planes, int y, int x, const PixelError& e) {
  SpreadRight(planes, y, x, e);
  if (y % 8 < 7)
    SpreadBelow(planes, y, x, e);
  else
    SpreadBelowCellRow(planes, y, x, e);
}

}  // namespace tavlin
