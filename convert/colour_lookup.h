#pragma once
// Palette lookups for the two-colour reductions (3-Color's planes, Timex
// hi-res): the palette colour that stands for a given colour.
#include <cstdint>

namespace tavlin {

// Channels 0..255, held as full integers: the dithering arithmetic works on them.
struct LookupColour {
  int32_t red = 0, green = 0, blue = 0;
};

class ColourLookup {
 public:
  explicit ColourLookup(int colours) : colours_(colours) {}
  virtual ~ColourLookup() = default;

  int colours() const { return colours_; }
  // The palette index for `colour`; `chosen` becomes that palette colour.
  virtual int matchColor(const LookupColour& colour, LookupColour& chosen) const = 0;

 private:
  int colours_;
};

// Index 0 black, 1 white, split by weighted brightness: white when
// 77 red + 150 green + 29 blue exceeds 127 * 256, so a grey is white from 128 on.
class MonochromeLookup final : public ColourLookup {
 public:
  MonochromeLookup() : ColourLookup(2) {}
  int matchColor(const LookupColour& colour, LookupColour& chosen) const override;
};

// Index 0 `first`, 1 `second`, whichever is nearer by the sum of squared channel
// differences; `first` on a tie.
class PairLookup final : public ColourLookup {
 public:
  PairLookup(const LookupColour& first, const LookupColour& second) : ColourLookup(2), pair_{first, second} {}
  int matchColor(const LookupColour& colour, LookupColour& chosen) const override;

 private:
  LookupColour pair_[2];
};

// The sum of squared channel differences.
int32_t SquaredDistance(const LookupColour& a, const LookupColour& b);

}  // namespace tavlin
