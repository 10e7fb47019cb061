#include "convert/dither_engine.h"

#include <algorithm>
#include <stdexcept>

namespace tavlin {

namespace {

// Channel i (0 red, 1 green, 2 blue), read field by field: copying the whole
// colour in one piece right after its fields were stored one by one stalls
// the processor's store forwarding in this innermost loop.
int32_t Channel(const LookupColour& c, size_t i) { return i == 0 ? c.red : i == 1 ? c.green : c.blue; }

// value + trunc((accumulated + divisor / 2) / divisor), limited to 0..255.
int32_t Adjusted(int32_t value, int32_t accumulated, const TruncatingDivider& divide) {
  return std::clamp(value + divide(accumulated + divide.Divisor() / 2), 0, 255);
}

}  // namespace

TruncatingDivider::TruncatingDivider(int32_t divisor) : divisor_(divisor) {
  if (divisor < 1 || divisor > 4096) throw std::invalid_argument("dithering: divisor out of range");
  reciprocal_ = ((uint64_t(1) << 32) + uint64_t(divisor) - 1) / uint64_t(divisor);
}

int TDitherEngine::DitherPixel(const LookupColour& colour, LookupColour& chosen) {
  const int index = lookup_.MatchColor(colour, chosen);
  column_ += direction_;
  return index;
}

void TDitherEngine::NextRow() {
  direction_ = -direction_;
  column_ = direction_ > 0 ? 0 : width_ - 1;
}

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int32_t width, const TColorLookup& lookup)
    : TDitherEngine(width, lookup),
      above_{NewAccumulator(), NewAccumulator(), NewAccumulator()},
      below_{NewAccumulator(), NewAccumulator(), NewAccumulator()} {}

int TFloydSteinbergDitherer::DitherPixel(const LookupColour& colour, LookupColour& chosen) {
  const int32_t x = Column(), d = Direction();
  if (!IsGrey(colour)) Unshare();
  std::array<int32_t, 3> adjusted;
  for (size_t c = 0; c < Channels(); ++c)
    adjusted[c] = Adjusted(Channel(colour, c), At(above_[c], x) + carry_[c], divide_);
  if (shared_) adjusted[1] = adjusted[2] = adjusted[0];

  const int index = TDitherEngine::DitherPixel(LookupColour{adjusted[0], adjusted[1], adjusted[2]}, chosen);
  if (!IsGrey(chosen)) Unshare();

  for (size_t c = 0; c < Channels(); ++c) {
    const int32_t e = adjusted[c] - Channel(chosen, c);
    carry_[c] = 7 * e;
    At(below_[c], x - d) += 3 * e;
    At(below_[c], x) += 5 * e;
    At(below_[c], x + d) += e;
  }
  return index;
}

void TFloydSteinbergDitherer::NextRow() {
  for (size_t c = 0; c < Channels(); ++c) {
    std::swap(above_[c], below_[c]);
    std::fill(below_[c].begin(), below_[c].end(), 0);
    carry_[c] = 0;
  }
  TDitherEngine::NextRow();
}

void TFloydSteinbergDitherer::Unshare() {
  if (!shared_) return;
  for (size_t c = 1; c < 3; ++c) {
    above_[c] = above_[0];
    below_[c] = below_[0];
    carry_[c] = carry_[0];
  }
  shared_ = false;
}

T5by3Ditherer::T5by3Ditherer(int32_t width, const TColorLookup& lookup, int32_t divisor)
    : TDitherEngine(width, lookup),
      divide_(divisor),
      current_{NewAccumulator(), NewAccumulator(), NewAccumulator()},
      next_{NewAccumulator(), NewAccumulator(), NewAccumulator()},
      afterNext_{NewAccumulator(), NewAccumulator(), NewAccumulator()} {}

int T5by3Ditherer::DitherPixel(const LookupColour& colour, LookupColour& chosen) {
  const int32_t x = Column();
  if (!IsGrey(colour)) Unshare();
  std::array<int32_t, 3> adjusted;
  for (size_t c = 0; c < Channels(); ++c)
    adjusted[c] = Adjusted(Channel(colour, c), At(current_[c], x), divide_);
  if (shared_) adjusted[1] = adjusted[2] = adjusted[0];

  const int index = TDitherEngine::DitherPixel(LookupColour{adjusted[0], adjusted[1], adjusted[2]}, chosen);
  if (!IsGrey(chosen)) Unshare();

  for (size_t c = 0; c < Channels(); ++c) {
    const int32_t e = adjusted[c] - Channel(chosen, c);
    if (e != 0) SpreadError(current_[c], next_[c], afterNext_[c], x, e);
  }
  return index;
}

void T5by3Ditherer::NextRow() {
  // The finished row's accumulator, zeroed, becomes the one two rows ahead.
  for (size_t c = 0; c < Channels(); ++c) {
    std::fill(current_[c].begin(), current_[c].end(), 0);
    std::swap(current_[c], next_[c]);
    std::swap(next_[c], afterNext_[c]);
  }
  TDitherEngine::NextRow();
}

void T5by3Ditherer::Unshare() {
  if (!shared_) return;
  for (size_t c = 1; c < 3; ++c) {
    current_[c] = current_[0];
    next_[c] = next_[0];
    afterNext_[c] = afterNext_[0];
  }
  shared_ = false;
}

void TStuckiDitherer::SpreadError(Accumulator& current, Accumulator& next, Accumulator& afterNext, int32_t column,
                                  int32_t error) {
  const int32_t d = Direction();
  At(current, column + d) += 8 * error;
  At(current, column + 2 * d) += 4 * error;
  At(next, column - 2 * d) += 2 * error;
  At(next, column - d) += 4 * error;
  At(next, column) += 8 * error;
  At(next, column + d) += 4 * error;
  At(next, column + 2 * d) += 2 * error;
  At(afterNext, column - 2 * d) += error;
  At(afterNext, column - d) += 2 * error;
  At(afterNext, column) += 4 * error;
  At(afterNext, column + d) += 2 * error;
  At(afterNext, column + 2 * d) += error;
}

}  // namespace tavlin
