#pragma once
// Palette lookups for the two-colour reduction: the palette colour that stands
// for a given colour.
#include <cstdint>

namespace tavlin {

// Channels 0..255, held as full integers: the dithering arithmetic works on them.
struct LookupColour {
  int32_t red = 0, green = 0, blue = 0;
};

class TColorLookup {
 public:
  explicit TColorLookup(int colours) : colours_(colours) {}
  virtual ~TColorLookup() = default;

  int Colours() const { return colours_; }
  // The palette index for `colour`; `chosen` becomes that palette colour.
  virtual int MatchColor(const LookupColour& colour, LookupColour& chosen) const = 0;

 private:
  int colours_;
};

// Index 0 black, 1 white, split by weighted brightness: white when
// 77 red + 150 green + 29 blue exceeds 127 * 256, so a grey is white from 128 on.
class TMonochromeLookup final : public TColorLookup {
 public:
  TMonochromeLookup() : TColorLookup(2) {}
  int MatchColor(const LookupColour& colour, LookupColour& chosen) const override;
};

}  // namespace tavlin
