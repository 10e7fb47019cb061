#pragma once
// The pixel mappers of the two-colour reduction. A picture is scanned in a
// serpentine: the first row left to right, the next right to left, and so on.
// The caller feeds the pixel at Column() to DitherPixel until the column leaves
// the row, then calls NextRow.
//
// The diffusing engines work in integers only: their accumulators hold errors
// multiplied by the engine's divisor, and shares that fall outside the row are
// dropped. Each accumulator row is allocated once and recycled row after row.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "convert/colour_lookup.h"
#include "convert/convert_options.h"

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

// The plain mapper: every pixel straight through the lookup.
class TDitherEngine {
 public:
  // `lookup` is not owned and must outlive the engine.
  TDitherEngine(int32_t width, const TColorLookup& lookup) : width_(width), lookup_(lookup) {}
  virtual ~TDitherEngine() = default;

  int32_t Width() const { return width_; }
  int32_t Column() const { return column_; }
  int32_t Direction() const { return direction_; }  // +1 or -1

  // The palette index for the pixel at Column(), `chosen` its colour; moves
  // the column one step in the row's direction.
  virtual int DitherPixel(const LookupColour& colour, LookupColour& chosen);
  // Reverses the direction and goes to the new row's first column.
  virtual void NextRow();

 protected:
  // An accumulator row: the row's columns with two spare cells on each side,
  // where shares that fall outside the row land and are never read.
  using Accumulator = std::vector<int32_t>;
  static constexpr int32_t kMargin = 2;
  Accumulator NewAccumulator() const { return Accumulator(size_t(std::max(width_, 0) + 2 * kMargin), 0); }
  static int32_t& At(Accumulator& row, int32_t column) { return row[size_t(column + kMargin)]; }

  // The diffusing engines keep every channel's errors apart. While every pixel
  // so far was grey and was mapped to a grey, the three channels carry the
  // same values and errors (the 3-Color converter feeds nothing else), so
  // only the first is worked on; the first pixel that breaks this copies the
  // first channel's state into the other two, and all three go on from there.
  static bool IsGrey(const LookupColour& c) { return c.red == c.green && c.green == c.blue; }

 private:
  int32_t width_;
  int32_t direction_ = 1;
  int32_t column_ = 0;
  const TColorLookup& lookup_;
};

// The base of the diffusing engines, with one DitherPixel and one NextRow for
// all of them. Per channel it keeps a few accumulator rows, this row's first:
// a pixel adds to its value what earlier pixels passed on to its column of
// this row, rounded (value + trunc((passed + divisor / 2) / divisor), limited
// to 0..255), is mapped through the lookup, and the derived class spreads its
// error over this row ahead of it and the rows below.
class TErrorDiffuser : public TDitherEngine {
 public:
  int DitherPixel(const LookupColour& colour, LookupColour& chosen) final;
  void NextRow() final;

 protected:
  // `rows` accumulator rows per channel; divisor 1..4096.
  TErrorDiffuser(int32_t width, const TColorLookup& lookup, int32_t divisor, int rows);

  // Adds the shares of `error`, the error of the pixel at `column`, to `rows`
  // (this row first), with columns counted in Direction(). Never called for
  // an error of 0.
  virtual void Spread(std::vector<Accumulator>& rows, int32_t column, int32_t error) = 0;

 private:
  size_t Channels() const { return shared_ ? 1 : 3; }
  void Unshare();

  TruncatingDivider divide_;
  std::array<std::vector<Accumulator>, 3> rows_;  // per channel (red, green, blue)
  bool shared_ = true;
};

// Per channel: a pixel's error passes 7/16 to the next pixel of the row and
// 3/16, 5/16, 1/16 to the row below (behind, straight down, ahead). The 7/16
// is carried in this row's accumulator, at the column the next pixel reads.
class TFloydSteinbergDitherer final : public TErrorDiffuser {
 public:
  TFloydSteinbergDitherer(int32_t width, const TColorLookup& lookup) : TErrorDiffuser(width, lookup, 16, 2) {}

 protected:
  void Spread(std::vector<Accumulator>& rows, int32_t column, int32_t error) override;
};

// The base of diffusion over five columns and three rows: the current row
// (ahead of the pixel only) and the two rows below.
class T5by3Ditherer : public TErrorDiffuser {
 protected:
  T5by3Ditherer(int32_t width, const TColorLookup& lookup, int32_t divisor)
      : TErrorDiffuser(width, lookup, divisor, 3) {}

  // Adds the shares of `error` (of the pixel at `column`) to the three rows,
  // with columns counted in Direction().
  virtual void SpreadError(Accumulator& current, Accumulator& next, Accumulator& afterNext, int32_t column,
                           int32_t error) = 0;

 private:
  void Spread(std::vector<Accumulator>& rows, int32_t column, int32_t error) final {
    SpreadError(rows[0], rows[1], rows[2], column, error);
  }
};

// Weights, in the row's direction, over a divisor of 42:
//   current row           .  .  *  8  4
//   next row              2  4  8  4  2
//   row after next        1  2  4  2  1
class TStuckiDitherer final : public T5by3Ditherer {
 public:
  TStuckiDitherer(int32_t width, const TColorLookup& lookup) : T5by3Ditherer(width, lookup, 42) {}

 protected:
  void SpreadError(Accumulator& current, Accumulator& next, Accumulator& afterNext, int32_t column,
                   int32_t error) override;
};

// The mapper of `mode` over `lookup`, which it does not own.
std::unique_ptr<TDitherEngine> MakeDitherEngine(DitherMode mode, int32_t width, const TColorLookup& lookup);

}  // namespace tavlin
