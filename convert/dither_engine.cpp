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

TErrorDiffuser::TErrorDiffuser(int32_t width, const TColorLookup& lookup, int32_t divisor, int rows)
    : TDitherEngine(width, lookup), divide_(divisor) {
  for (std::vector<Accumulator>& channel : rows_) channel.assign(size_t(rows), NewAccumulator());
}

int TErrorDiffuser::DitherPixel(const LookupColour& colour, LookupColour& chosen) {
  const int32_t x = Column();
  if (!IsGrey(colour)) Unshare();
  std::array<int32_t, 3> adjusted;
  for (size_t c = 0; c < Channels(); ++c) adjusted[c] = Adjusted(Channel(colour, c), At(rows_[c][0], x), divide_);
  if (shared_) adjusted[1] = adjusted[2] = adjusted[0];

  const int index = TDitherEngine::DitherPixel(LookupColour{adjusted[0], adjusted[1], adjusted[2]}, chosen);
  if (!IsGrey(chosen)) Unshare();

  for (size_t c = 0; c < Channels(); ++c) {
    const int32_t e = adjusted[c] - Channel(chosen, c);
    if (e != 0) Spread(rows_[c], x, e);
  }
  return index;
}

void TErrorDiffuser::NextRow() {
  // The finished row's accumulator, zeroed, becomes the last one.
  for (size_t c = 0; c < Channels(); ++c) {
    std::vector<Accumulator>& rows = rows_[c];
    std::fill(rows.front().begin(), rows.front().end(), 0);
    std::rotate(rows.begin(), rows.begin() + 1, rows.end());
  }
  TDitherEngine::NextRow();
}

void TErrorDiffuser::Unshare() {
  if (!shared_) return;
  rows_[1] = rows_[2] = rows_[0];
  shared_ = false;
}

void TFloydSteinbergDitherer::Spread(std::vector<Accumulator>& rows, int32_t column, int32_t error) {
  const int32_t d = Direction();
  At(rows[0], column + d) += 7 * error;
  At(rows[1], column - d) += 3 * error;
  At(rows[1], column) += 5 * error;
  At(rows[1], column + d) += error;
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

std::unique_ptr<TDitherEngine> MakeDitherEngine(DitherMode mode, int32_t width, const TColorLookup& lookup) {
  switch (mode) {
    case DitherMode::FloydSteinberg:
      return std::make_unique<TFloydSteinbergDitherer>(width, lookup);
    case DitherMode::Stucki:
      return std::make_unique<TStuckiDitherer>(width, lookup);
    case DitherMode::Nearest:
      break;
  }
  return std::make_unique<TDitherEngine>(width, lookup);
}

}  // namespace tavlin
