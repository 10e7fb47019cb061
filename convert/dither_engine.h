#pragma once
// The pixel mapper of the classic converters' reductions: one serpentine error
// diffuser driven by a row of the kernel table (convert/diffusion_kernels.h),
// or by none for the plain mapping. The picture is scanned in a serpentine:
// the first row left to right, the next right to left, and so on. The caller
// feeds the pixel at Column() to DitherPixel until the column leaves the row,
// then calls NextRow.
//
// The diffuser works in integers only: its accumulators hold errors multiplied
// by the kernel's divisor, and shares that fall outside the row are dropped.
// Each accumulator row is allocated once and recycled row after row.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "convert/colour_lookup.h"
#include "convert/convert_options.h"
#include "convert/diffusion_kernels.h"

namespace tavlin {

// trunc(n / divisor), the quotient truncated toward zero, by one multiplication
// in place of a division in the innermost loop. Exact for |n| < 2^32 / divisor,
// far beyond what an accumulator holds (about 255 times the divisor at most).
class TruncatingDivider {
 public:
  // divisor 1..4096.
  explicit TruncatingDivider(int32_t divisor);
  int32_t Divisor() const { return divisor_; }
  int32_t operator()(int32_t n) const {
    const int32_t q = int32_t((uint64_t(n < 0 ? -int64_t(n) : n) * reciprocal_) >> 32);
    return n < 0 ? -q : q;
  }

 private:
  int32_t divisor_;
  uint64_t reciprocal_;  // 2^32 / divisor, rounded up
};

// The table's kernel of `mode`; null for Nearest.
const ErrorKernel* KernelOf(DitherMode mode);

// What the diffuser keeps whatever its lookup: the serpentine's place, the
// kernel's shares and, per channel, one accumulator row for this row and one
// for each row the kernel reaches below it.
//
// The channels' errors are kept apart. While every pixel so far was grey and
// was mapped to a grey, the three channels carry the same values and errors
// (the 3-Color converter feeds nothing else), so only the first is worked on;
// the first pixel that breaks this copies the first channel's state into the
// other two, and all three go on from there.
class TDiffusionState {
 public:
  // `kernel` null: every pixel straight through the lookup.
  TDiffusionState(int32_t width, const ErrorKernel* kernel);

  int32_t Column() const { return column_; }
  int32_t Direction() const { return direction_; }  // +1 or -1

  // Reverses the direction and goes to the new row's first column.
  void NextRow();

 protected:
  // A nonzero weight of the kernel: the accumulator row it lands in (0 this
  // row) and its column's place in that row, counted from the pixel's column
  // in this row's direction and shifted by the margin.
  struct Share {
    size_t row;
    int32_t offset;
    int32_t weight;
  };
  // The two spare cells on each side of an accumulator row, where shares that
  // fall outside the row land and are never read.
  static constexpr int32_t kMargin = 2;

  bool Plain() const { return shares_.empty(); }
  size_t Channels() const { return shared_ ? 1 : 3; }
  static bool IsGrey(const LookupColour& c) { return c.red == c.green && c.green == c.blue; }
  void Unshare();
  void Step() { column_ += direction_; }

  // value + trunc((passed + divisor / 2) / divisor), limited to 0..255: the
  // value with what earlier pixels passed on to this pixel, rounded.
  int32_t Adjusted(size_t channel, int32_t value) const {
    const int32_t passed = rows_[channel][0][size_t(column_ + kMargin)];
    return std::clamp(value + divide_(passed + divide_.Divisor() / 2), 0, 255);
  }
  // Adds the shares of `error`, the error of the pixel at Column().
  void Spread(size_t channel, int32_t error) {
    std::vector<Accumulator>& rows = rows_[channel];
    for (const Share& s : shares_) rows[s.row][size_t(column_ + s.offset)] += s.weight * error;
  }

 private:
  using Accumulator = std::vector<int32_t>;

  int32_t width_;
  int32_t direction_ = 1;
  int32_t column_ = 0;
  std::vector<Share> shares_;
  TruncatingDivider divide_;
  std::array<std::vector<Accumulator>, 3> rows_;  // per channel (red, green, blue), this row first
  bool shared_ = true;
};

// The diffuser over a lookup of type `Lookup` (one of convert/colour_lookup.h's,
// or any with their MatchColor), called directly for every pixel.
template <class Lookup>
class TDitherEngine final : public TDiffusionState {
 public:
  // `lookup` is not owned and must outlive the engine.
  TDitherEngine(DitherMode mode, int32_t width, const Lookup& lookup)
      : TDiffusionState(width, KernelOf(mode)), lookup_(lookup) {}

  // The palette index for the pixel at Column(), `chosen` its colour; moves
  // the column one step in the row's direction.
  int DitherPixel(const LookupColour& colour, LookupColour& chosen) {
    return Settle(colour, [&](const LookupColour& adjusted) { return lookup_.MatchColor(adjusted, chosen); }, chosen);
  }

  // As DitherPixel for a pixel kept as palette index `index`, whose colour is
  // `keptColour`: the pixel takes it whatever is nearest, and its error
  // spreads as any pixel's.
  int KeepPixel(const LookupColour& colour, int index, const LookupColour& keptColour, LookupColour& chosen) {
    return Settle(
        colour,
        [&](const LookupColour&) {
          chosen = keptColour;
          return index;
        },
        chosen);
  }

 private:
  // `choose` maps the pixel's colour with the error passed on to it to a
  // palette index, setting `chosen`.
  template <class Choose>
  int Settle(const LookupColour& colour, Choose choose, LookupColour& chosen) {
    if (Plain()) {
      const int index = choose(colour);
      Step();
      return index;
    }
    if (!IsGrey(colour)) Unshare();
    std::array<int32_t, 3> adjusted;
    for (size_t c = 0; c < Channels(); ++c) adjusted[c] = Adjusted(c, Channel(colour, c));
    if (Channels() == 1) adjusted[1] = adjusted[2] = adjusted[0];

    const int index = choose(LookupColour{adjusted[0], adjusted[1], adjusted[2]});
    if (!IsGrey(chosen)) Unshare();
    for (size_t c = 0; c < Channels(); ++c) {
      const int32_t e = adjusted[c] - Channel(chosen, c);
      if (e != 0) Spread(c, e);
    }
    Step();
    return index;
  }

  // Channel i (0 red, 1 green, 2 blue), read field by field: copying the whole
  // colour in one piece right after its fields were stored one by one stalls
  // the processor's store forwarding in this innermost loop.
  static int32_t Channel(const LookupColour& c, size_t i) { return i == 0 ? c.red : i == 1 ? c.green : c.blue; }

  const Lookup& lookup_;
};

}  // namespace tavlin
